/*
 * Joins a combination header or factor string from a row's texts and fixed pieces. Each line
 * builder adds string views into a CombinationLine, which keeps a running length. joined() sizes a
 * string to that length once, and copyTo then fills it piece by piece.
 */
#include "strings/combination_text.h"

#include <cstddef>

namespace torvane::strings {

void CombinationLine::copyTo(char16_t* out) const {
  for (std::size_t i = 0; i < count_; ++i) {
    pieces_[i].copy(out, pieces_[i].size());
    out += pieces_[i].size();
  }
}

std::u16string CombinationLine::joined() const {
  // length_ is the sum of all added piece sizes, so copyTo fills this string exactly.
  std::u16string text(length_, u'\0');
  copyTo(text.data());
  return text;
}

CombinationLine CombinationHeaderLine(const CombinationRowTexts& row, SlotPattern pattern,
                                      const CombinationPieces& pieces) {
  CombinationLine line;
  line.add(row.commentCharacter);
  line.add(pieces.afterCommentCharacter);
  line.add(row.combinationNumber);
  line.add(pieces.afterCombinationNumber);
  // `first` keeps the separator off the first term; with no slot in the pattern, headerEnd follows
  // afterCombinationNumber directly.
  bool first = true;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!HasSlot(pattern, slot)) continue;
    if (!first) line.add(pieces.termSeparator);
    first = false;
    const LoadCaseSlotTexts& texts = row.slots[slot - 1];
    line.add(texts.loadFactor);
    line.add(pieces.blank);
    line.add(texts.loadType);
  }
  line.add(pieces.headerEnd);
  return line;
}

CombinationLine FactorStringLine(const CombinationRowTexts& row, SlotPattern pattern,
                                 const CombinationPieces& pieces) {
  CombinationLine line;
  bool first = true;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!HasSlot(pattern, slot)) continue;
    // For pattern 13 this gives number1, blank, factor1, blank, number3, blank, factor3.
    if (!first) line.add(pieces.blank);
    first = false;
    const LoadCaseSlotTexts& texts = row.slots[slot - 1];
    line.add(texts.loadNumber);
    line.add(pieces.blank);
    line.add(texts.loadFactor);
  }
  return line;
}

}  // namespace torvane::strings
