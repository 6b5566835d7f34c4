// A block of cells of a sheet: Cells(row, column), Range("A1"), Range("A1:B2")
// and Range(Cells(..), Cells(..)). Value reads one cell as it is held and a
// block as a two-dimensional array; an assignment writes every cell of it.
// ShrinkToFit sets the cells' format that draws a text too wide for its room
// smaller (reading it gives Null when the cells differ).
#pragma once

#include "worksheet.h"

namespace excel {

class TORVANE_PLATFORM_API Range final : public HostObject {
 public:
  Range(Ref<Worksheet> sheet, CellArea area);
  std::u16string RecordedName() const override;
  Worksheet& sheet() const { return *sheet_; }
  const CellArea& area() const { return area_; }

  // The value of a one-cell range; a VT_ARRAY | VT_VARIANT with bounds
  // (1 to rows, 1 to columns) for a block.
  Variant value() const;
  // Empty, Null or the empty text empty every cell; a two-dimensional array
  // (or a one-dimensional one, as a row) fills the block from its top left,
  // cells beyond the array get #N/A; any other value goes into every cell.
  void setValue(const VARIANT& value);

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  friend struct RangeMembers;
  Ref<Worksheet> sheet_;
  CellArea area_;
};

// Range.Font: Bold and Underline of every cell of the range. Reading gives the
// first cell's value when all agree, Null otherwise. Underline reads 2 (single)
// or -4142 (none); assigning True gives single.
class TORVANE_PLATFORM_API Font final : public HostObject {
 public:
  explicit Font(Ref<Range> range);

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  Ref<Range> range_;
};

// The range of Cells(row, column) or Range(...) on `sheet`, checked (error 1004
// for a row or column outside the sheet, an address that is none).
TORVANE_PLATFORM_API Ref<Range> CellsOf(Worksheet& sheet, const MemberCall& call,
                                        const CellArea& within);
TORVANE_PLATFORM_API Ref<Range> RangeOf(Worksheet& sheet, const MemberCall& call,
                                        const CellArea& within);

}  // namespace excel
