/*
 * Reads the input table of sheet "Load Cases" into an InputTable with one frame step per cell, so
 * a cell that cannot be read leaves its entry as it was.
 */
#include "calculation/input_table.h"

#include "frame/program_state.h"

namespace torvane::calculation {

using namespace host;

// Each array has kInputRowCount + 1 entries so it can be indexed from 1; ReadInputTable never
// writes entry 0.
InputTable::InputTable()
    : combinationNumbers(kInputRowCount + 1),
      loadTypes(kInputRowCount + 1),
      loadNumbers(kInputRowCount + 1),
      loadFactors(kInputRowCount + 1) {}

void ReadInputTable(frame::Procedure& frame, InputTable& table) {
  Object sheet;
  frame.step([&] { sheet = frame::Application()[T::Worksheets](T::LoadCases).object(); });
  for (std::int16_t i = 1; i <= kInputRowCount; ++i) {
    // Input row i sits on sheet row i + kFirstInputRow - 1, so i = 1 is kFirstInputRow itself.
    const auto row = static_cast<std::int16_t>(i + kFirstInputRow - 1);
    auto read = [&](Text& target, std::int16_t column) {
      frame.step([&] { target = ToText(sheet[T::Cells](row, column)[T::Value].get()); });
    };
    read(table.combinationNumbers[i], 2);
    // Slot s: load type in column 3s, load number in 3s + 1, factor in 3s + 2.
    for (std::int16_t s = 1; s <= strings::kSlotCount; ++s) {
      // Slot 1 reads columns C, D and E, and slot 7 reads U, V and W; W is the last column that
      // ClearLoadCasesTable empties.
      read(table.loadTypes[i][s], static_cast<std::int16_t>(3 * s));
      read(table.loadNumbers[i][s], static_cast<std::int16_t>(3 * s + 1));
      read(table.loadFactors[i][s], static_cast<std::int16_t>(3 * s + 2));
    }
  }
}

}  // namespace torvane::calculation
