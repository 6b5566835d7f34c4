// Sheet "Master", the template of every output sheet, laid out as a
// calculation sheet: a title block (logo frame, the project data with a label
// beside each box, the sheet number out of the total), the heading row, a
// fixed frame around the 20 combinations in column B and the revision table
// with its column headings. The print area covers exactly that block and a
// margin column to its right, so that every output sheet prints the same block
// at the same place and its frames keep off the paper's right edge.
#include <array>
#include <utility>

#include "layout.h"

namespace host_workbook {
namespace {

using excel::AreaFormat;
using excel::Bounds;
using excel::CellArea;
using excel::ControlType;

// Columns A to S. A and R are gutters inside the frames, S the margin outside
// them. Each combination's line written in column B has columns B to Q merged
// for its room, which holds a header of 109 characters in the sheet's 11-point
// font (a header's characters average under 7 points); the cells shrink to
// fit, so that a longer header, or one of wide capitals, is drawn smaller
// rather than cut, and never crosses the frame.
// The other columns give the revision table its cells, each wide enough for
// 40 characters (the revision number for a whole number), and put the heading
// written in O2 at the middle.
constexpr std::int32_t kFrameColumn = 18;
constexpr std::int32_t kLastColumn = 19;
constexpr std::array<double, kLastColumn> kColumnWidths = {
    12, 24, 24, 30, 30, 23, 23, 23, 23, 23, 23, 23, 23, 23, 140, 160, 151, 12, 18};

// Rows 1 to 49: the title block, the heading, the combinations' frame (a
// padding row, rows 4 to 43, a padding row), a gap, the revision table. A
// combination's header row (even) is taller than its factor row, so that the
// two lines of each combination stand together.
constexpr std::int32_t kLastRow = 49;
constexpr std::int32_t kRevisionHeadingRow = 46;
constexpr double RowHeightOf(std::int32_t row) {
  if (row == 1) return 118;
  if (row == 2) return 22;
  if (row == 3 || row == 44) return 5;
  if (row <= 43) return row % 2 == 0 ? 18 : 14;
  if (row == 45) return 8;
  if (row == kRevisionHeadingRow) return 14;
  return 16;
}

constexpr double ColumnLeft(std::int32_t column) {
  double left = 0;
  for (std::int32_t c = 1; c < column; ++c) left += kColumnWidths[c - 1];
  return left;
}
constexpr double RowTop(std::int32_t row) {
  double top = 0;
  for (std::int32_t r = 1; r < row; ++r) top += RowHeightOf(r);
  return top;
}

// A header of 109 characters, and the padding before and after its text.
constexpr std::int32_t kLastHeaderColumn = kFrameColumn - 1;
constexpr double kHeaderRoom = 109 * 7.0 + 3;
static_assert(ColumnLeft(kLastHeaderColumn + 1) - ColumnLeft(2) >= kHeaderRoom);

constexpr std::array<std::pair<std::int32_t, double>, kLastColumn> ColumnWidthTable() {
  std::array<std::pair<std::int32_t, double>, kLastColumn> table{};
  for (std::int32_t c = 1; c <= kLastColumn; ++c) table[c - 1] = {c, kColumnWidths[c - 1]};
  return table;
}
constexpr std::array<std::pair<std::int32_t, double>, kLastRow> RowHeightTable() {
  std::array<std::pair<std::int32_t, double>, kLastRow> table{};
  for (std::int32_t r = 1; r <= kLastRow; ++r) table[r - 1] = {r, RowHeightOf(r)};
  return table;
}
constexpr auto kColumnWidthTable = ColumnWidthTable();
constexpr auto kRowHeightTable = RowHeightTable();

// The revision table's six columns, as blocks of sheet columns.
struct RevisionColumn {
  std::int32_t first;
  std::int32_t last;
  std::u16string_view label;
  std::u16string_view heading;
};
constexpr RevisionColumn kRevisionColumns[] = {
    {1, 3, u"lblRevInc", u"Included"},    {4, 5, u"lblRevNum", u"Rev."},
    {6, 14, u"lblPreBy", u"Prepared by"}, {15, 15, u"lblPreDat", u"Date"},
    {16, 16, u"lblCheBy", u"Checked by"}, {17, 18, u"lblCheDat", u"Date"},
};
constexpr std::u16string_view kRevisionControls[3][6] = {
    {u"chkYesNo1", u"txtRevNum1", u"txtPreBy1", u"txtPreDat1", u"txtCheBy1", u"txtCheDat1"},
    {u"chkYesNo2", u"txtRevNum2", u"txtPreBy2", u"txtPreDat2", u"txtCheBy2", u"txtCheDat2"},
    {u"chkYesNo3", u"txtRevNum3", u"txtPreBy3", u"txtPreDat3", u"txtCheBy3", u"txtCheDat3"},
};

constexpr std::uint32_t kHeadingFill = 0xE4E4E4;
constexpr double kFrameWeight = 1;
constexpr double kRuleWeight = 0.5;

constexpr AreaFormat Frame(CellArea area, double weight = kFrameWeight) {
  return {area, excel::kOutline, weight, std::nullopt};
}

constexpr std::array<AreaFormat, 10> Formats() {
  constexpr std::int32_t top = kRevisionHeadingRow;
  std::array<AreaFormat, 10> formats{{
      Frame({1, 1, 1, kFrameColumn}),   // the title block
      Frame({3, 1, 44, kFrameColumn}),  // the 20 combinations
      {{top, 1, top, kFrameColumn}, excel::kNoBorder, kRuleWeight, kHeadingFill},
      {{top, 1, kLastRow, kFrameColumn}, excel::kInsideHorizontal, kRuleWeight, std::nullopt},
  }};
  std::size_t next = 4;
  for (const RevisionColumn& column : kRevisionColumns)
    formats[next++] = Frame({top, column.first, kLastRow, column.last}, kRuleWeight);
  return formats;
}
constexpr auto kFormats = Formats();
static_assert(std::size(kRevisionColumns) == 6);

// ---- the title block ----

// The project data: six lines of a label and its box, in two columns; the
// client and the project title, the longest texts, take a whole line each. A
// box holds 40 characters at its font size, or at the smallest size the
// drawing goes down to for longer texts.
constexpr double kFieldsLeft = 118;
constexpr double kFieldsTop = 8;
constexpr double kLineStep = 18;
constexpr double kColumnStep = 332;
constexpr double kLabelWidth = 96;
constexpr double kBoxWidth = 230;
constexpr double kBoxHeight = 15;

constexpr double LineTop(int line) {
  return kFieldsTop + kLineStep * line;
}
constexpr double ColumnLeftOf(int column) {
  return kFieldsLeft + kColumnStep * column;
}
constexpr Bounds LabelAt(int line, int column) {
  return {ColumnLeftOf(column), LineTop(line), kLabelWidth, kBoxHeight};
}
constexpr Bounds BoxAt(int line, int column, bool wholeLine = false) {
  const double width = wholeLine ? kColumnStep + kBoxWidth : kBoxWidth;
  return {ColumnLeftOf(column) + kLabelWidth + 2, LineTop(line), width, kBoxHeight};
}

struct Field {
  std::u16string_view box;
  std::u16string_view label;
  std::u16string_view caption;
  int line;
  int column;
  bool wholeLine;
};
constexpr Field kFields[] = {
    {u"txtCliNam", u"lblCliNam", u"Client", 0, 0, true},
    {u"txtProTit", u"lblProTit", u"Project title", 1, 0, true},
    {u"txtProNum", u"lblProNum", u"Project No.", 2, 0, false},
    {u"txtDocNum", u"lblDocNum", u"Document No.", 2, 1, false},
    {u"txtStrNam", u"lblStrNam", u"Structure", 3, 0, false},
    {u"txtStrTyp", u"lblStrTyp", u"Structure type", 3, 1, false},
    {u"txtStrMem", u"lblStrMem", u"Structural member", 4, 0, false},
    {u"txtLocGri", u"lblLocGri", u"Location/grid", 4, 1, false},
    {u"txtMemDes", u"lblMemDes", u"Member designation", 5, 0, false},
};

// Beside the member designation "Sheet [n] of [m]"; under the logo the skip
// flag.
constexpr Bounds kLogo{8, 8, 100, 80};
constexpr double kSheetTop = LineTop(5);
constexpr double kSheetLeft = ColumnLeftOf(1);
constexpr ControlLayout kTitleExtras[] = {
    {u"lblShe", ControlType::Label, {kSheetLeft, kSheetTop, 28, kBoxHeight}, u"Sheet"},
    {u"txtSheNum", ControlType::TextBox, {kSheetLeft + 30, kSheetTop, 26, kBoxHeight}},
    {u"lblSheOf", ControlType::Label, {kSheetLeft + 60, kSheetTop, 12, kBoxHeight}, u"of"},
    {u"txtTotSheNum", ControlType::TextBox, {kSheetLeft + 74, kSheetTop, 26, kBoxHeight}},
    {u"chkSki", ControlType::CheckBox, {6, 96, 110, 14}, u"Project data skipped"},
};

// ---- the revision table ----

// A control in a cell of the table, `inset` points in from its sides; a text
// box fills its cell, so that its outline is the cell's border.
constexpr Bounds InColumn(const RevisionColumn& column, std::int32_t row, double inset) {
  const double left = ColumnLeft(column.first);
  const double vertical = inset > 0 ? 1 : 0;
  return {left + inset, RowTop(row) + vertical, ColumnLeft(column.last + 1) - left - 2 * inset,
          RowHeightOf(row) - 2 * vertical};
}

constexpr std::size_t kControlCount = 2 * std::size(kFields) + std::size(kTitleExtras) + 6 + 3 * 6;

constexpr std::array<ControlLayout, kControlCount> Controls() {
  std::array<ControlLayout, kControlCount> controls{};
  std::size_t next = 0;
  for (const Field& field : kFields) {
    controls[next++] = {field.label, ControlType::Label, LabelAt(field.line, field.column),
                        field.caption};
    controls[next++] = {field.box, ControlType::TextBox,
                        BoxAt(field.line, field.column, field.wholeLine)};
  }
  for (const ControlLayout& extra : kTitleExtras) controls[next++] = extra;
  for (const RevisionColumn& column : kRevisionColumns)
    controls[next++] = {column.label, ControlType::Label, InColumn(column, kRevisionHeadingRow, 4),
                        column.heading};
  for (std::int32_t revision = 0; revision < 3; ++revision) {
    const std::int32_t row = kRevisionHeadingRow + 1 + revision;
    controls[next++] = {kRevisionControls[revision][0], ControlType::CheckBox,
                        InColumn(kRevisionColumns[0], row, 2), u"Yes"};
    for (std::size_t c = 1; c < 6; ++c)
      controls[next++] = {kRevisionControls[revision][c], ControlType::TextBox,
                          InColumn(kRevisionColumns[c], row, 0)};
  }
  return controls;
}
constexpr auto kControls = Controls();

// Column B of rows 4 to 43: the 20 combinations' headers and factor strings,
// each line in its block of columns B to Q.
constexpr std::int32_t kFirstCombinationRow = 4;
constexpr std::int32_t kLastCombinationRow = 43;
constexpr CellArea kCombinationCells{kFirstCombinationRow, 2, kLastCombinationRow, 2};
constexpr auto CombinationLines() {
  std::array<CellArea, kLastCombinationRow - kFirstCombinationRow + 1> lines{};
  for (std::int32_t row = kFirstCombinationRow; row <= kLastCombinationRow; ++row)
    lines[row - kFirstCombinationRow] = {row, 2, row, kLastHeaderColumn};
  return lines;
}
constexpr auto kCombinationLines = CombinationLines();

constexpr MasterDesign kMaster = {
    kColumnWidthTable, kRowHeightTable, kFormats,          {1, 1, kLastRow, kLastColumn},
    kControls,         kLogo,           kCombinationCells, kCombinationLines,
};

}  // namespace

const MasterDesign& Master() {
  return kMaster;
}

}  // namespace host_workbook
