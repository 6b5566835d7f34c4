// The cells of a sheet: values that keep the type they were given (numbers are
// held as doubles, as the host holds them), the font of each cell, and A1-style
// addresses.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "host_object.h"
#include "platform/automation/block_cache.h"

namespace excel {

constexpr std::int32_t kMaxRows = 1048576;
constexpr std::int32_t kMaxColumns = 16384;
constexpr std::int32_t kUnderlineNone = -4142;
constexpr std::int32_t kUnderlineSingle = 2;

// A block of cells, rows and columns counted from 1, both ends included.
struct CellArea {
  std::int32_t top, left, bottom, right;
  std::int64_t rows() const { return bottom - top + 1; }
  std::int64_t columns() const { return right - left + 1; }
  bool contains(std::int32_t row, std::int32_t column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
  bool operator==(const CellArea&) const = default;
};

// "A1", "$B$4", "A1:AX100"; nothing for a text that is no address.
TORVANE_PLATFORM_API std::optional<CellArea> ParseAddress(std::u16string_view address);
// "B4" for one cell, "A1:AX100" for a block.
TORVANE_PLATFORM_API std::u16string FormatAddress(const CellArea& area);
TORVANE_PLATFORM_API std::u16string ColumnLetters(std::int32_t column);
// The column of "A", "AX"; nothing for other texts.
TORVANE_PLATFORM_API std::optional<std::int32_t> ParseColumnLetters(std::u16string_view letters);

struct Cell {
  Variant value;  // Empty, VT_R8, VT_BSTR (never empty), VT_BOOL, VT_DATE or VT_ERROR
  bool bold = false;
  std::int32_t underline = kUnderlineNone;
  // The text is drawn smaller where it is wider than its room (Range.ShrinkToFit).
  bool shrinkToFit = false;
  bool blank() const {
    return value.isEmpty() && !bold && underline == kUnderlineNone && !shrinkToFit;
  }
};

class TORVANE_PLATFORM_API CellStore {
 public:
  // Cells come and go with every output sheet; their nodes reuse freed blocks.
  using CellMap = std::map<std::uint64_t, Cell, std::less<>,
                           automation::BlockAllocator<std::pair<const std::uint64_t, Cell>>>;

  const Cell* find(std::int32_t row, std::int32_t column) const;
  Variant value(std::int32_t row, std::int32_t column) const;
  // Stores a value as the host does: a number of any type becomes a double, a
  // text stays a text ("1.0" stays "1.0"), the empty text, Empty and Null empty
  // the cell. Error 13 for a value a cell cannot hold (an object, an array).
  void setValue(std::int32_t row, std::int32_t column, const VARIANT& value);
  void setBold(const CellArea& area, bool bold);
  void setUnderline(const CellArea& area, std::int32_t underline);
  void setShrinkToFit(const CellArea& area, bool shrink);
  void clearValues(const CellArea& area);
  // The smallest block that holds every non-blank cell; nothing when all are blank.
  std::optional<CellArea> usedArea() const;

  // Every non-blank cell, row by row: key = row << 16 | column.
  const CellMap& cells() const { return cells_; }
  static std::uint64_t Key(std::int32_t row, std::int32_t column) {
    return static_cast<std::uint64_t>(row) << 16 | static_cast<std::uint32_t>(column);
  }
  static std::int32_t RowOf(std::uint64_t key) { return static_cast<std::int32_t>(key >> 16); }
  static std::int32_t ColumnOf(std::uint64_t key) {
    return static_cast<std::int32_t>(key & 0xFFFF);
  }

 private:
  template <class Change>
  void forEachCell(const CellArea& area, Change change);
  void dropIfBlank(CellMap::iterator cell);

  CellMap cells_;
};

// What a cell shows: numbers in the general format, TRUE/FALSE, error values.
TORVANE_PLATFORM_API std::u16string DisplayText(const VARIANT& value);

}  // namespace excel
