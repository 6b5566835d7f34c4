// A table of one row for each of the 127 non-empty slot patterns: row r (1 to
// 127) has the slots of the bits of r active, each with a load type, load
// number and factor of its own; an inactive slot keeps a load type and a load
// number but no factor. The two lines each row must print are written out here
// from their format, apart from the library's own joiner:
//
//   COMMENT " LOAD COMB " NUMBER " (" FACTOR " " TYPE "+" ... ")"
//   NUMBER " " FACTOR " " NUMBER " " FACTOR ...
#pragma once

#include <array>
#include <string>
#include <vector>

namespace test_support {

struct PatternSlot {
  std::string type;
  std::string number;
  std::string factor;  // empty: the slot is inactive
};

struct PatternRow {
  std::string combinationNumber;
  std::array<PatternSlot, 7> slots;
  std::string header;
  std::string factorString;
};

inline constexpr int kPatternRowCount = 127;

// Row r, slot s: type "Ls-r" (or "Xs-r" when inactive), load number 10r + s,
// factor "r.s", negative in the even slots.
inline PatternRow PatternRowOf(int r, const std::string& commentCharacter) {
  PatternRow row;
  row.combinationNumber = std::to_string(5000 + r);
  std::string terms;
  for (int s = 1; s <= 7; ++s) {
    const bool active = ((r >> (s - 1)) & 1) != 0;
    const std::string tag = std::to_string(s) + "-" + std::to_string(r);
    PatternSlot& slot = row.slots[s - 1];
    slot.type = (active ? "L" : "X") + tag;
    slot.number = std::to_string(10 * r + s);
    if (!active) continue;
    slot.factor = (s % 2 == 0 ? "-" : "") + std::to_string(r) + "." + std::to_string(s);
    if (!terms.empty()) terms += "+";
    terms += slot.factor + " " + slot.type;
    if (!row.factorString.empty()) row.factorString += " ";
    row.factorString += slot.number + " " + slot.factor;
  }
  row.header = commentCharacter + " LOAD COMB " + row.combinationNumber + " (" + terms + ")";
  return row;
}

inline std::vector<PatternRow> AllPatternRows(const std::string& commentCharacter) {
  std::vector<PatternRow> rows;
  for (int r = 1; r <= kPatternRowCount; ++r) rows.push_back(PatternRowOf(r, commentCharacter));
  return rows;
}

}  // namespace test_support
