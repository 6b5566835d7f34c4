// Writes a sample set's cells into sheet "Load Cases" through the host.
#pragma once

#include <functional>

#include "samples/cell_write.h"

namespace torvane::samples {

// Switches screen updating off, takes sheet "Load Cases" and writes each cell
// that `produce` offers, one host call per cell. No error mode: the first
// failure ends the set (the cells before it stay written).
void WriteSampleCells(const std::function<void(const CellWriteVisitor&)>& produce);

}  // namespace torvane::samples
