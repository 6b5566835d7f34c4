// The two text lines of a load combination: the combination header, led by the
// comment character of the target analysis program, and the factor string of
// load numbers with their factors. Both are joined from a row's texts exactly as
// they stand: nothing is trimmed, formatted or checked, and an empty text adds
// nothing while the pieces around it stay.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "strings/slot_pattern.h"

namespace torvane::strings {

// The five fixed pieces of the two formats. The defaults are the program's own
// texts; the procedures pass the texts of the string table, which must outlive
// the call.
struct CombinationPieces {
  std::u16string_view afterCommentCharacter = u" LOAD COMB ";
  std::u16string_view afterCombinationNumber = u" (";
  std::u16string_view blank = u" ";  // inside a term and between factor-string fields
  std::u16string_view headerEnd = u")";
  std::u16string_view termSeparator = u"+";
};

struct LoadCaseSlotTexts {
  std::u16string_view loadType;
  std::u16string_view loadNumber;
  std::u16string_view loadFactor;
};

// The texts of one combination row; slot s is slots[s - 1].
struct CombinationRowTexts {
  std::u16string_view combinationNumber;
  std::u16string_view commentCharacter;
  std::array<LoadCaseSlotTexts, kSlotCount> slots;
};

// The pieces of one line, which refer to the row's texts; joined only when
// asked, into a new string or into a text the caller made `length()` long.
class CombinationLine {
 public:
  void add(std::u16string_view piece) {
    pieces_[count_++] = piece;
    length_ += piece.size();
  }
  std::size_t length() const { return length_; }
  void copyTo(char16_t* out) const;
  std::u16string joined() const;

 private:
  // The longest line is a header of seven terms: 4 * 7 + 4 pieces.
  std::array<std::u16string_view, 4 * kSlotCount + 4> pieces_{};
  std::size_t count_ = 0;
  std::size_t length_ = 0;
};

// Comment character, " LOAD COMB ", combination number, " (", then per slot of
// the pattern in ascending order its factor, " " and load type, with "+" between
// two terms, and ")".
CombinationLine CombinationHeaderLine(const CombinationRowTexts& row, SlotPattern pattern,
                                      const CombinationPieces& pieces = {});
inline std::u16string JoinCombinationHeader(const CombinationRowTexts& row, SlotPattern pattern,
                                            const CombinationPieces& pieces = {}) {
  return CombinationHeaderLine(row, pattern, pieces).joined();
}

// Per slot of the pattern in ascending order its load number, " " and factor,
// with " " between two such pairs.
CombinationLine FactorStringLine(const CombinationRowTexts& row, SlotPattern pattern,
                                 const CombinationPieces& pieces = {});
inline std::u16string JoinFactorString(const CombinationRowTexts& row, SlotPattern pattern,
                                       const CombinationPieces& pieces = {}) {
  return FactorStringLine(row, pattern, pieces).joined();
}

}  // namespace torvane::strings
