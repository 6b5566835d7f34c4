// The combination strings of the Calculate run. In the building pass the ten
// builders write, for every row, the candidate header and factor string of
// every handled slot pattern; in the choice pass each row keeps the pair of
// the pattern its factors form (the two empty texts when none is handled).
#pragma once

#include <span>
#include <vector>

#include "calculation/input_table.h"
#include "strings/slot_pattern.h"

namespace torvane::calculation {

// The 116 handled patterns in the order in which a row is tested against them:
// by number of slots, and within a size in the order of the builders' outputs.
std::span<const strings::SlotPattern> HandledPatterns();

// Per handled pattern, one header and one factor string per row (0 to 500).
class CandidateStrings {
 public:
  CandidateStrings();
  // The text of `pattern` for row `row`; the pattern must be handled.
  automation::Text& header(strings::SlotPattern pattern, std::int16_t row);
  automation::Text& factorString(strings::SlotPattern pattern, std::int16_t row);

 private:
  std::vector<automation::Text> texts_;
};

// The strings each row keeps (positions 0 to 500).
struct ChosenStrings {
  ChosenStrings();
  std::vector<automation::Text> headers;
  std::vector<automation::Text> factorStrings;
};

// Calls the ten builders once per row, in their fixed order, whatever the row holds.
void BuildCandidateStrings(frame::Procedure& frame, InputTable& table, BSTR& commentCharacter,
                           CandidateStrings& candidates);

// Tests each row against the handled patterns, each test one call of the
// host's worksheet function And over the seven slots (a factor not empty for
// the pattern's slots, empty for the others), and copies the pair of the first
// test that holds. A test that cannot be made does not hold.
void ChooseRowStrings(frame::Procedure& frame, const InputTable& table,
                      CandidateStrings& candidates, ChosenStrings& chosen);

}  // namespace torvane::calculation
