// How a sheet looks apart from its values, as the workbook's designer made it:
// column widths and row heights, and the borders and fills of blocks of cells.
// The print area is part of the page layout (page_setup.h).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "cells.h"

namespace excel {

constexpr double kStandardColumnWidth = 48;  // points
constexpr double kStandardRowHeight = 15;

// Which lines of a block its border draws: any of its four outer edges and
// the lines between its rows and between its columns.
enum BorderLines : std::uint8_t {
  kNoBorder = 0,
  kEdgeLeft = 1,
  kEdgeTop = 2,
  kEdgeRight = 4,
  kEdgeBottom = 8,
  kOutline = kEdgeLeft | kEdgeTop | kEdgeRight | kEdgeBottom,
  kInsideHorizontal = 16,
  kInsideVertical = 32,
  kAllBorders = kOutline | kInsideHorizontal | kInsideVertical,
};

// A block's borders and fill; later formats paint over earlier ones.
struct AreaFormat {
  CellArea area;
  std::uint8_t borders = kNoBorder;
  double borderWeight = 0.5;          // points
  std::optional<std::uint32_t> fill;  // 0xRRGGBB
};

// Sizes by column or row; copied with every output sheet, so the nodes reuse
// the platform's freed blocks.
using SizeMap = std::map<std::int32_t, double, std::less<>,
                         automation::BlockAllocator<std::pair<const std::int32_t, double>>>;

struct TORVANE_PLATFORM_API SheetFormat {
  SizeMap columnWidths;  // points, where not standard
  SizeMap rowHeights;
  std::vector<AreaFormat> areas;
  // Blocks of cells that show as one (merged cells): the top left cell's text
  // has the whole block for its room and runs on no further; the block's
  // other cells show nothing.
  std::vector<CellArea> merged;

  double columnWidth(std::int32_t column) const;
  double rowHeight(std::int32_t row) const;
  // Points from the sheet's left edge to the column's left edge, and from its
  // top edge to the row's top edge.
  double columnLeft(std::int32_t column) const;
  double rowTop(std::int32_t row) const;
  // The merged block that holds the cell; null when it stands alone.
  const CellArea* mergedAt(std::int32_t row, std::int32_t column) const;
};

}  // namespace excel
