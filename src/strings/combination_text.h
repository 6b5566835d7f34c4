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

// Comment character, " LOAD COMB ", combination number, " (", then per slot of
// the pattern in ascending order its factor, " " and load type, with "+" between
// two terms, and ")".
std::u16string JoinCombinationHeader(const CombinationRowTexts& row, SlotPattern pattern,
                                     const CombinationPieces& pieces = {});

// Per slot of the pattern in ascending order its load number, " " and factor,
// with " " between two such pairs.
std::u16string JoinFactorString(const CombinationRowTexts& row, SlotPattern pattern,
                                const CombinationPieces& pieces = {});

}  // namespace torvane::strings
