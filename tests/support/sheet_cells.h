// A sheet's cells as they show, for tests that compare a sheet before and
// after a run.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/excel/cells.h"
#include "platform/excel/worksheet.h"

namespace test_support {

// Every non-blank cell of a sheet as it shows, by its key.
using Cells = std::map<std::uint64_t, std::u16string>;

inline Cells CellsOf(const excel::Worksheet& sheet) {
  Cells cells;
  for (const auto& [key, cell] : sheet.cells().cells())
    cells.emplace(key, excel::DisplayText(cell.value.get()));
  return cells;
}

}  // namespace test_support
