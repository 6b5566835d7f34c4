// The input table of sheet "Load Cases" as the Calculate run holds it: every
// cell of the 500 combination rows read as text.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frame/procedure.h"
#include "strings/slot_pattern.h"

namespace torvane::calculation {

inline constexpr std::int16_t kInputRowCount = 500;
// The sheet row of position 1; position i is sheet row i + 2.
inline constexpr std::int16_t kFirstInputRow = 3;

// Positions 0 to 500 and slots 0 to 7; position 0 and slot 0 are never used.
struct InputTable {
  using SlotTexts = std::array<automation::Text, strings::kSlotCount + 1>;

  InputTable();

  std::vector<automation::Text> combinationNumbers;
  std::vector<SlotTexts> loadTypes;
  std::vector<SlotTexts> loadNumbers;
  std::vector<SlotTexts> loadFactors;
};

// Reads columns B to W of rows 3 to 502, one cell per host call, row after
// row; a cell that cannot be read or turned into text leaves its text empty.
void ReadInputTable(frame::Procedure& frame, InputTable& table);

}  // namespace torvane::calculation
