// The combination strings of the Calculate run. In the building pass the ten
// builders run for every row, in their fixed order; in the choice pass each
// row keeps the header and factor string of the pattern its factors form (the
// two empty texts for a row without a factor). The builders would write the
// strings of all 116 handled patterns for every row; only the kept pair is ever
// read, so the run joins that pair alone, from the same texts and pieces, when
// the row's pattern is found. The eleven patterns that no builder handles are
// joined the same way, so every row with a factor is printed.
#pragma once

#include <span>
#include <vector>

#include "calculation/input_table.h"
#include "strings/slot_pattern.h"

namespace torvane::calculation {

// The 116 handled patterns in the order in which a row is tested against them:
// by number of slots, and within a size in the order of the builders' outputs.
std::span<const strings::SlotPattern> HandledPatterns();

// The strings each row keeps (positions 0 to 500).
struct ChosenStrings {
  ChosenStrings();
  std::vector<automation::Text> headers;
  std::vector<automation::Text> factorStrings;
};

// Runs the ten builders once per row, in their fixed order, whatever the row
// holds; their outputs are joined by ChooseRowStrings, for the kept pattern only.
void RunBuildersOverRows(frame::Procedure& frame);

// Tests each row against the handled patterns, each test one call of the
// host's worksheet function And over the seven slots (a factor not empty for
// the pattern's slots, empty for the others), and keeps the header and factor
// string of the first test that holds, joined from the row's texts and the
// comment character. A test that cannot be made does not hold. A row whose
// active slots form none of the handled patterns fails every test and then
// keeps the pair of its own pattern, joined in the same way without a further
// host call.
void ChooseRowStrings(frame::Procedure& frame, const InputTable& table, BSTR commentCharacter,
                      ChosenStrings& chosen);

}  // namespace torvane::calculation
