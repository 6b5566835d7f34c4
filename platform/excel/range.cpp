/*
 * Resolves Cells(...) and Range(...) arguments into blocks of a sheet's cells, then reads and
 * writes their values and formats through the sheet's CellStore. Indexes and addresses count from
 * the top left of an enclosing area (`within`), which is the whole sheet or an existing range, and
 * only the final row and column are checked against the sheet's limits. Value reads give one
 * cell's value or a 1-based two-dimensional array. Assignments fill every cell, or spread an array
 * from the top left. Format reads (ShrinkToFit, Font.Bold, Font.Underline) answer the common
 * value, or Null when any two cells differ. Each member call reaches Range::Answer, which refuses
 * everything once the workbook is gone or closed and otherwise dispatches through kRangeMembers.
 */
#include "range.h"

#include <algorithm>
#include <array>

#include "members.h"
#include "workbook.h"

namespace excel {
namespace {

// Cap on the cells handled at once. value() and setValue refuse larger blocks; format reads look
// at only the first this many cells. For example, A1:Z50000 is 26 × 50000 = 1,300,000 cells, so it
// is refused.
constexpr std::int64_t kMostCellsAtOnce = 1'000'000;
constexpr SCODE kNotAvailable = 2042;  // #N/A
constexpr std::array<std::int32_t, 5> kUnderlineStyles = {kUnderlineNone, kUnderlineSingle, -4119,
                                                          4, 5};

// The answer for cells that disagree: an empty VARIANT retagged as VT_NULL, whose ownership passes
// to the Variant.
Variant NullValue() {
  VARIANT null = automation::MakeEmpty();
  null.vt = VT_NULL;
  return Variant::Adopt(null);
}

[[noreturn]] void FailOutside() {
  automation::Fail(kHostRefused,
                   u"Application-defined or object-defined error: the cell lies "
                   u"outside the sheet");
}

// The index counts from within's top row, in 64 bits so that a huge index is checked before
// narrowing. With within.top 5 and an index of 3, the row is 5 - 1 + 3 = 7.
std::int32_t RowNumber(const VARIANT& value, const CellArea& within) {
  const std::int64_t row = std::int64_t{within.top} - 1 + automation::LongOf(value);
  if (row < 1 || row > kMaxRows) FailOutside();
  return static_cast<std::int32_t>(row);
}

// A column is given either by its letters or by a number, and counts from within's left column.
// With within.left 2 and column 1, the result is 2.
std::int32_t ColumnNumber(const VARIANT& input, const CellArea& within) {
  VARIANT scratch;
  const VARIANT& value = automation::Dereferenced(input, scratch);
  std::int64_t column = 0;
  // Text that parses as a number, such as "3", is taken as a number and not as column letters.
  if (value.vt == VT_BSTR && !automation::ParseNumber(automation::View(value.bstrVal))) {
    const auto letters = ParseColumnLetters(automation::View(value.bstrVal));
    if (!letters) FailOutside();
    column = *letters;
  } else {
    column = automation::LongOf(value);
  }
  column += within.left - 1;
  if (column < 1 || column > kMaxColumns) FailOutside();
  return static_cast<std::int32_t>(column);
}

// One corner of Range(cell1, cell2): a range object of the same sheet or an address.
CellArea Corner(Worksheet& sheet, const VARIANT& input, const CellArea& within) {
  VARIANT scratch;
  const VARIANT& value = automation::Dereferenced(input, scratch);
  // A range object's area is taken as it stands, unshifted by `within`. Any object that is not a
  // Range of this very sheet is refused.
  if (value.vt == VT_DISPATCH) {
    const auto* range = dynamic_cast<const Range*>(value.pdispVal);
    if (range == nullptr || &range->sheet() != &sheet)
      automation::Fail(kHostRefused,
                       u"Method Range of object Worksheet failed: the cells lie on "
                       u"another sheet");
    return range->area();
  }
  // An address is relative to `within`: "A1" inside a range starting at C3 gives C3. Only the
  // bottom and right edges are checked against the sheet's limits.
  const std::u16string address = automation::TextOf(value);
  const auto area = ParseAddress(address);
  if (!area) automation::Fail(kHostRefused, u"Method Range of object Worksheet failed: " + address);
  const CellArea shifted{area->top + within.top - 1, area->left + within.left - 1,
                         area->bottom + within.top - 1, area->right + within.left - 1};
  if (shifted.bottom > kMaxRows || shifted.right > kMaxColumns) FailOutside();
  return shifted;
}

// The value of one element of an array that fills a range.
Variant ElementOf(SAFEARRAY* array, std::int32_t row, std::int32_t column) {
  // row and column are zero-based offsets from the range's top left, added to the array's lower
  // bounds. A one-dimensional array is read as a single row: only the column indexes it, so every
  // row of the range gets the same values.
  std::int32_t indices[2] = {array->rgsabound[0].lLbound + row, 0};
  if (array->cDims == 2) {
    indices[1] = array->rgsabound[1].lLbound + column;
  } else {
    indices[0] = array->rgsabound[0].lLbound + column;
  }
  void* element = nullptr;
  // An index beyond the array's bounds fails here, and that cell gets #N/A.
  if (SafeArrayPtrOfIndex(array, indices, &element) < 0) return Variant::FromError(kNotAvailable);
  // Only these element types are converted; any other element type fails the whole assignment with
  // a type mismatch.
  switch (array->elementType) {
    case VT_VARIANT:
      return Variant::CopyOf(*static_cast<VARIANT*>(element));
    case VT_BSTR:
      return Variant::FromText(automation::View(*static_cast<BSTR*>(element)));
    case VT_I4:
      return Variant::FromLong(*static_cast<std::int32_t*>(element));
    case VT_R4:
      return Variant::FromSingle(*static_cast<float*>(element));
    default:
      automation::Fail(kTypeMismatch, u"Type mismatch: cells cannot hold these values");
  }
}

}  // namespace

Range::Range(Ref<Worksheet> sheet, CellArea area)
    : HostObject(u"Range", sheet->sharedContext()), sheet_(std::move(sheet)), area_(area) {}

// The name the recorder shows for this object, the sheet's name and the address joined by "!".
std::u16string Range::RecordedName() const {
  return sheet_->name() + u"!" + FormatAddress(area_);
}

Variant Range::value() const {
  const CellStore& cells = sheet_->cells();
  // A single cell gives its value as it is, never a one-element array.
  if (area_.rows() == 1 && area_.columns() == 1) return cells.value(area_.top, area_.left);
  if (area_.rows() * area_.columns() > kMostCellsAtOnce)
    automation::Fail(7, u"Out of memory: the range " + FormatAddress(area_) + u" is too large");
  // Bounds are listed rows first, each starting at 1, matching the indices built below.
  const SAFEARRAYBOUND bounds[2] = {{static_cast<std::uint32_t>(area_.rows()), 1},
                                    {static_cast<std::uint32_t>(area_.columns()), 1}};
  automation::SafeArray array(SafeArrayCreate(VT_VARIANT, 2, bounds));
  if (array.get() == nullptr) automation::Fail(7, u"Out of memory");
  for (std::int32_t row = area_.top; row <= area_.bottom; ++row) {
    for (std::int32_t column = area_.left; column <= area_.right; ++column) {
      const Cell* cell = cells.find(row, column);
      // A cell missing from the store is skipped, so its element keeps the initial value that
      // SafeArrayCreate gives it.
      if (cell == nullptr) continue;
      // The indices are 1-based offsets within the block. For area A1:B2, cell B2 goes to (2, 2).
      const std::int32_t indices[2] = {row - area_.top + 1, column - area_.left + 1};
      void* element = nullptr;
      SafeArrayPtrOfIndex(array.get(), indices, &element);
      VariantCopy(static_cast<VARIANT*>(element), &cell->value.get());
    }
  }
  VARIANT result = automation::MakeEmpty();
  result.vt = VT_ARRAY | VT_VARIANT;
  // release() passes the array's ownership into the VARIANT, which Adopt then takes over.
  result.parray = array.release();
  return Variant::Adopt(result);
}

void Range::setValue(const VARIANT& input) {
  VARIANT scratch;
  const VARIANT& value = automation::Dereferenced(input, scratch);
  CellStore& cells = sheet_->cells();
  const bool empty = value.vt == VT_EMPTY || value.vt == VT_NULL ||
                     (value.vt == VT_BSTR && automation::View(value.bstrVal).empty());
  // Clearing comes before the size check, so even a range over the cap can be emptied.
  if (empty) {
    cells.clearValues(area_);
    return;
  }
  if (area_.rows() * area_.columns() > kMostCellsAtOnce)
    automation::Fail(kHostRefused, u"The range " + FormatAddress(area_) + u" is too large to fill");
  const bool array = (value.vt & VT_ARRAY) != 0;
  // A null array or one of three or more dimensions is refused before any cell is written.
  if (array && (value.parray == nullptr || value.parray->cDims > 2))
    automation::Fail(kTypeMismatch, u"Type mismatch: cells take one- or two-dimensional arrays");
  for (std::int32_t row = area_.top; row <= area_.bottom; ++row) {
    for (std::int32_t column = area_.left; column <= area_.right; ++column) {
      if (!array) {
        // A scalar value goes into every cell of the area.
        cells.setValue(row, column, value);
        continue;
      }
      const Variant element = ElementOf(value.parray, row - area_.top, column - area_.left);
      cells.setValue(row, column, element.get());
    }
  }
}

Ref<Range> CellsOf(Worksheet& sheet, const MemberCall& call, const CellArea& within) {
  const VARIANT* row = OptionalArgument(call, 0, u"RowIndex");
  const VARIANT* column = OptionalArgument(call, 1, u"ColumnIndex");
  // Cells with no index is the whole `within` area.
  if (row == nullptr) return automation::MakeObject<Range>(Ref<Worksheet>(&sheet), within);
  if (column == nullptr) {
    // Cells(n): the nth cell, counted along the rows.
    const std::int64_t n = automation::LongOf(*row) - 1;
    const std::int64_t width = within.columns();
    // n is the zero-based count along the rows, and counts reaching past within's last row fail.
    // For `within` B2:D4 (3 wide) and Cells(5): n = 4, row 2 + 4/3 = 3, column 2 + 4%3 = 3, giving
    // C3.
    if (n < 0 || n / width >= within.rows()) FailOutside();
    const auto r = static_cast<std::int32_t>(within.top + n / width);
    const auto c = static_cast<std::int32_t>(within.left + n % width);
    return automation::MakeObject<Range>(Ref<Worksheet>(&sheet), CellArea{r, c, r, c});
  }
  // Row and column indexes may reach outside `within`, as long as they stay on the sheet.
  const std::int32_t r = RowNumber(*row, within);
  const std::int32_t c = ColumnNumber(*column, within);
  return automation::MakeObject<Range>(Ref<Worksheet>(&sheet), CellArea{r, c, r, c});
}

Ref<Range> RangeOf(Worksheet& sheet, const MemberCall& call, const CellArea& within) {
  const CellArea first = Corner(sheet, RequiredArgument(call, 0, u"Cell1"), within);
  const VARIANT* second = OptionalArgument(call, 1, u"Cell2");
  if (second == nullptr) return automation::MakeObject<Range>(Ref<Worksheet>(&sheet), first);
  const CellArea last = Corner(sheet, *second, within);
  // The result is the smallest area covering both corners, in either order: Range("C3", "A1")
  // gives A1:C3.
  const CellArea both{std::min(first.top, last.top), std::min(first.left, last.left),
                      std::max(first.bottom, last.bottom), std::max(first.right, last.right)};
  return automation::MakeObject<Range>(Ref<Worksheet>(&sheet), both);
}

// A friend of Range, so these members reach sheet_ and area_ directly.
struct RangeMembers {
  static void Select(Range& r, const MemberCall& call) {
    Workbook* book = r.sheet_->workbook();
    // Selecting works only on the active sheet of an open workbook. The error names the member
    // called, so Activate reports itself.
    if (book == nullptr || book->activeSheet() != r.sheet_.get())
      automation::Fail(kHostRefused, u"The " + std::u16string(call.member()) +
                                         u" method of the Range class failed: " + r.sheet_->name() +
                                         u" is not the active sheet");
    // The selection becomes exactly this range's area.
    r.sheet_->selection_ = r.area_;
  }
  static Variant Value(Range& r, const MemberCall& call) {
    // The default member with arguments, as in r(2, 1), is Cells relative to this range.
    if (call.member().empty() && call.count() > 0)
      return ObjectValue(CellsOf(*r.sheet_, call, r.area_).get());
    return r.value();
  }
  // Every cell of the range shrinks its text, or none does; Null when they differ.
  static Variant ShrinkToFit(Range& r, const MemberCall&) {
    const CellArea& area = r.area_;
    const std::int64_t count = std::min(area.rows() * area.columns(), kMostCellsAtOnce);
    std::optional<bool> common;
    for (std::int64_t i = 0; i < count; ++i) {
      const Cell* cell =
          r.sheet_->cells().find(static_cast<std::int32_t>(area.top + i / area.columns()),
                                 static_cast<std::int32_t>(area.left + i % area.columns()));
      // A cell missing from the store counts as not shrinking.
      const bool shrink = cell != nullptr && cell->shrinkToFit;
      if (common && *common != shrink) return NullValue();
      common = shrink;
    }
    return BooleanValue(common.value_or(false));
  }
  static Variant FontOf(Range& r, const MemberCall&) {
    // The Font reads and writes the cells of this very range.
    auto font = automation::MakeObject<Font>(Ref<Range>(&r));
    return ObjectValue(font.get());
  }
};

namespace {

using R = RangeMembers;

const MemberTable<Range> kRangeMembers = {
    {u"Value", R::Value, [](Range& r, const MemberCall& call) { r.setValue(AssignedValue(call)); }},
    {u"Value2", R::Value,
     [](Range& r, const MemberCall& call) { r.setValue(AssignedValue(call)); }},
    {u"", R::Value, [](Range& r, const MemberCall& call) { r.setValue(AssignedValue(call)); }},
    {u"Text",
     [](Range& r, const MemberCall&) {
       // Text shows only the top-left cell, whatever the size of the range.
       return TextValue(DisplayText(r.sheet().value(r.area().top, r.area().left).get()));
     },
     nullptr},
    {u"Font", R::FontOf, nullptr},
    {u"ShrinkToFit", R::ShrinkToFit,
     [](Range& r, const MemberCall& call) {
       // An assignment sets every cell of the area at once.
       r.sheet().cells().setShrinkToFit(r.area(), AssignedBoolean(call));
     }},
    {u"Select",
     [](Range& r, const MemberCall& c) {
       R::Select(r, c);
       return Variant();
     },
     nullptr},
    {u"Activate",
     [](Range& r, const MemberCall& c) {
       // Activate behaves exactly as Select does.
       R::Select(r, c);
       return Variant();
     },
     nullptr},
    {u"ClearContents",
     [](Range& r, const MemberCall&) {
       r.sheet().cells().clearValues(r.area());
       return Variant();
     },
     nullptr},
    {u"Cells",
     [](Range& r, const MemberCall& c) {
       // Cells and Item count from this range's top left.
       return ObjectValue(CellsOf(r.sheet(), c, r.area()).get());
     },
     nullptr},
    {u"Item",
     [](Range& r, const MemberCall& c) {
       return ObjectValue(CellsOf(r.sheet(), c, r.area()).get());
     },
     nullptr},
    {u"Range",
     [](Range& r, const MemberCall& c) {
       // Addresses passed to a range's Range are relative to this range.
       return ObjectValue(RangeOf(r.sheet(), c, r.area()).get());
     },
     nullptr},
    {u"Row", [](Range& r, const MemberCall&) { return LongValue(r.area().top); }, nullptr},
    {u"Column", [](Range& r, const MemberCall&) { return LongValue(r.area().left); }, nullptr},
    {u"Count",
     [](Range& r, const MemberCall&) {
       // The count is the product of rows and columns, given as a number.
       return NumberValue(static_cast<double>(r.area().rows() * r.area().columns()));
     },
     nullptr},
    {u"Worksheet", [](Range& r, const MemberCall&) { return ObjectValue(&r.sheet()); }, nullptr},
    {u"Parent", [](Range& r, const MemberCall&) { return ObjectValue(&r.sheet()); }, nullptr},
};

}  // namespace

Variant Range::Answer(const MemberCall& call) {
  // Once the workbook is gone or closed, every member fails before any lookup.
  if (sheet_->workbook() == nullptr || sheet_->workbook()->closed()) FailGone(TypeName());
  if (auto answer = AnswerFrom(kRangeMembers, *this, call)) return std::move(*answer);
  automation::FailUnknownMember(TypeName(), call.member());
}

// ---- Font ----

Font::Font(Ref<Range> range)
    : HostObject(u"Font", range->sharedContext()), range_(std::move(range)) {}

Variant Font::Answer(const MemberCall& call) {
  const bool bold = call.is(u"Bold");
  // Only Bold and Underline are answered; any other member is unknown.
  if (!bold && !call.is(u"Underline")) automation::FailUnknownMember(TypeName(), call.member());
  CellStore& cells = range_->sheet().cells();
  const CellArea& area = range_->area();
  if (call.isPut()) {
    if (bold) {
      cells.setBold(area, AssignedBoolean(call));
      return Variant();
    }
    VARIANT scratch;
    const VARIANT& value = automation::Dereferenced(AssignedValue(call), scratch);
    // True and False map to single and no underline. Any other value is read as a number and must
    // be one of kUnderlineStyles.
    std::int32_t style = value.vt == VT_BOOL ? (value.boolVal ? kUnderlineSingle : kUnderlineNone)
                                             : automation::LongOf(value);
    if (std::find(kUnderlineStyles.begin(), kUnderlineStyles.end(), style) ==
        kUnderlineStyles.end())
      automation::Fail(kHostRefused, u"Unable to set the Underline property of the Font class");
    cells.setUnderline(area, style);
    return Variant();
  }
  // Every cell of the range agrees, or the answer is Null.
  std::optional<std::int32_t> common;
  const std::int64_t count = std::min(area.rows() * area.columns(), kMostCellsAtOnce);
  for (std::int64_t i = 0; i < count; ++i) {
    const auto row = static_cast<std::int32_t>(area.top + i / area.columns());
    const auto column = static_cast<std::int32_t>(area.left + i % area.columns());
    const Cell* cell = cells.find(row, column);
    // Bold is counted as 0 or 1. Cells missing from the store count as not bold and not
    // underlined.
    const std::int32_t value = bold ? (cell != nullptr && cell->bold)
                                    : (cell != nullptr ? cell->underline : kUnderlineNone);
    if (common && *common != value) return NullValue();
    common = value;
  }
  // The value_or defaults apply only when no cell was looked at.
  return bold ? BooleanValue(common.value_or(0) != 0) : LongValue(common.value_or(kUnderlineNone));
}

}  // namespace excel
