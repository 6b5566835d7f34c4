#include "strings/combination_text.h"

#include <cstddef>

namespace torvane::strings {

namespace {

// Collects the pieces of one line and joins them in a single allocation.
class PieceList {
 public:
  void Add(std::u16string_view piece) {
    pieces_[count_++] = piece;
    length_ += piece.size();
  }

  std::u16string Join() const {
    std::u16string text;
    text.reserve(length_);
    for (std::size_t i = 0; i < count_; ++i) text.append(pieces_[i]);
    return text;
  }

 private:
  // The longest line is a header of seven terms: 4 * 7 + 4 pieces.
  std::array<std::u16string_view, 4 * kSlotCount + 4> pieces_{};
  std::size_t count_ = 0;
  std::size_t length_ = 0;
};

}  // namespace

std::u16string JoinCombinationHeader(const CombinationRowTexts& row, SlotPattern pattern,
                                     const CombinationPieces& pieces) {
  PieceList line;
  line.Add(row.commentCharacter);
  line.Add(pieces.afterCommentCharacter);
  line.Add(row.combinationNumber);
  line.Add(pieces.afterCombinationNumber);
  bool first = true;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!HasSlot(pattern, slot)) continue;
    if (!first) line.Add(pieces.termSeparator);
    first = false;
    const LoadCaseSlotTexts& texts = row.slots[slot - 1];
    line.Add(texts.loadFactor);
    line.Add(pieces.blank);
    line.Add(texts.loadType);
  }
  line.Add(pieces.headerEnd);
  return line.Join();
}

std::u16string JoinFactorString(const CombinationRowTexts& row, SlotPattern pattern,
                                const CombinationPieces& pieces) {
  PieceList line;
  bool first = true;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!HasSlot(pattern, slot)) continue;
    if (!first) line.Add(pieces.blank);
    first = false;
    const LoadCaseSlotTexts& texts = row.slots[slot - 1];
    line.Add(texts.loadNumber);
    line.Add(pieces.blank);
    line.Add(texts.loadFactor);
  }
  return line.Join();
}

}  // namespace torvane::strings
