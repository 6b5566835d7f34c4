/*
 * Answers widths, heights and edge positions of columns and rows from sparse maps that hold only
 * the non-standard sizes, and finds the merged block that holds a cell.
 */
#include "sheet_format.h"

namespace excel {
namespace {

double Size(const SizeMap& sizes, std::int32_t index, double standard) {
  const auto found = sizes.find(index);
  return found == sizes.end() ? standard : found->second;
}

// The standard sizes up to `index`, corrected by the sizes that differ.
double Offset(const SizeMap& sizes, std::int32_t index, double standard) {
  // Rows and columns count from 1. The map is ordered by index, so the loop stops at the first
  // entry at or past `index`. For column 3, with column 1 at 60 points, this gives 2 × 48 + (60 −
  // 48) = 108.
  double offset = (index - 1) * standard;
  for (auto size = sizes.begin(); size != sizes.end() && size->first < index; ++size)
    offset += size->second - standard;
  return offset;
}

}  // namespace

double SheetFormat::columnWidth(std::int32_t column) const {
  return Size(columnWidths, column, kStandardColumnWidth);
}
double SheetFormat::rowHeight(std::int32_t row) const {
  return Size(rowHeights, row, kStandardRowHeight);
}
double SheetFormat::columnLeft(std::int32_t column) const {
  return Offset(columnWidths, column, kStandardColumnWidth);
}
double SheetFormat::rowTop(std::int32_t row) const {
  return Offset(rowHeights, row, kStandardRowHeight);
}

const CellArea* SheetFormat::mergedAt(std::int32_t row, std::int32_t column) const {
  for (const CellArea& block : merged)
    if (block.contains(row, column)) return &block;
  return nullptr;
}

}  // namespace excel
