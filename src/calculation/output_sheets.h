// The output sheets of a calculation: copies of sheet "Master" named
// "Out_Sheet1" to "Out_Sheet" & count, directly after sheet "Load Cases", each
// with its heading, 20 combinations, the project data table and its number.
#pragma once

#include <cstdint>

#include "calculation/row_strings.h"

namespace torvane::calculation {

inline constexpr std::int16_t kCombinationsPerSheet = 20;

// Makes `sheetCount` copies of "Master", names them "Out_Sheet" & k and fills
// them; true then. When a copy does not take its name (a sheet of that name is
// left, "Load Cases" is not the second sheet, a step failed) or there is no
// sheet to make, it deletes the copies it made, fills none and gives false, so
// that no sheet other than its own copies is renamed or written.
bool MakeOutputSheets(frame::Procedure& frame, std::int16_t sheetCount,
                      const ChosenStrings& chosen);

}  // namespace torvane::calculation
