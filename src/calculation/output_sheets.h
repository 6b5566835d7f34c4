// The output sheets of a calculation: copies of sheet "Master" named
// "Out_Sheet1" to "Out_Sheet" & count, directly after sheet "Load Cases", each
// with its heading, 20 combinations, the project data table and its number.
#pragma once

#include <cstdint>

#include "calculation/row_strings.h"

namespace torvane::calculation {

inline constexpr std::int16_t kCombinationsPerSheet = 20;

// Makes `sheetCount` copies of "Master" and fills them. A copy is renamed only
// when it stands directly after "Load Cases" as the workbook's third sheet, and
// only the copies so named are filled, so no other sheet is renamed or written.
void MakeOutputSheets(frame::Procedure& frame, std::int16_t sheetCount,
                      const ChosenStrings& chosen);

}  // namespace torvane::calculation
