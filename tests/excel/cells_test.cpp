// Cells and ranges: values keep the type they were given, blocks read and
// write as arrays, fonts, addresses, and the arguments the runtime passes.
#include <gmock/gmock.h>

#include "support/host_calls.h"

namespace excel::testing {
namespace {

using ::testing::HasSubstr;

// sheet() looks the Load Cases sheet up again on each call, and cell() reaches a cell through
// Cells with 16-bit row and column arguments, returning a held object.
struct CellsTest : HostFixture {
  IDispatch* sheet() const { return sheetObject(u"Load Cases"); }
  Held cell(std::int16_t row, std::int16_t column) const {
    return Object(Get(sheet(), u"Cells", {Integer(row), Integer(column)}));
  }
};

TEST_F(CellsTest, ValuesKeepTheTypeTheyWereGiven) {
  struct Case {
    Variant written;
    VARTYPE readType;
    std::u16string readText;
  };
  // Text that looks numeric stays text ("1.0"), whole numbers of either width read back as Double
  // (VT_R8), a Boolean's text is True, and an empty text leaves the cell Empty while a single
  // space stays text.
  const Case cases[] = {
      {Text(u"1.0"), VT_BSTR, u"1.0"}, {Text(u"WL(+X)"), VT_BSTR, u"WL(+X)"},
      {Integer(1001), VT_R8, u"1001"}, {Variant::FromLong(70000), VT_R8, u"70000"},
      {Double(-0.9), VT_R8, u"-0.9"},  {Boolean(true), VT_BOOL, u"True"},
      {Text(u""), VT_EMPTY, u""},      {Variant(), VT_EMPTY, u""},
      {Text(u" "), VT_BSTR, u" "},
  };
  for (const Case& c : cases) {
    Put(cell(3, 2), u"Value", c.written);
    const Variant read = Get(cell(3, 2), u"Value");
    EXPECT_EQ(read.type(), c.readType) << automation::Narrow(c.readText);
    EXPECT_EQ(TextOf(read), c.readText);
  }
}

// The row goes by reference as a 16-bit integer and the column as a Double; a column letter is
// accepted as well, and all three routes reach C4.
TEST_F(CellsTest, RowAndColumnArriveAsAnyNumberByValueOrByReference) {
  std::int16_t row = 4;
  VARIANT byReference = automation::MakeEmpty();
  byReference.vt = VT_BYREF | VT_I2;
  byReference.piVal = &row;
  const Variant rowArgument = Variant::Adopt(byReference);  // refers to `row`; owns nothing
  Put(Object(Get(sheet(), u"Cells", {rowArgument, Double(3)})), u"Value", Text(u"DL"));
  EXPECT_EQ(TextOf(Get(Object(Get(sheet(), u"Range", {Text(u"C4")})), u"Value")), u"DL");
  EXPECT_EQ(
      TextOf(Get(Object(Get(sheet(), u"Cells", {Variant::FromLong(4), Text(u"C")})), u"Value")),
      u"DL");
  // Row 0 lies outside the sheet and fails with 1004, as does an address that cannot be parsed.
  const Outcome outside = Try(sheet(), u"Cells", InvokeKind::PropertyGet, {Integer(0), Integer(1)});
  EXPECT_EQ(outside.number, 1004);
  EXPECT_EQ(Try(sheet(), u"Range", InvokeKind::PropertyGet, {Text(u"not an address")}).number,
            1004);
}

TEST_F(CellsTest, ABlockReadsAsATwoDimensionalArrayAndEmptiesInOneAssignment) {
  Put(cell(1, 1), u"Value", Text(u"a"));
  Put(cell(2, 3), u"Value", Integer(7));
  // Row 101 and column 51 lie just outside A1:AX100, so they must survive the clearing below.
  Put(cell(101, 1), u"Value", Text(u"below"));
  Put(cell(1, 51), u"Value", Text(u"right"));
  // A Range between the cell objects A1 and row 100, column 50 spans 100 rows by 50 columns; its
  // Value is a 1-based array of those bounds, and the 7 written as an Integer sits at (2, 3) as a
  // Double.
  Held block =
      Object(Get(sheet(), u"Range", {ObjectArgument(cell(1, 1)), ObjectArgument(cell(100, 50))}));
  const Variant values = Get(block, u"Value");
  ASSERT_EQ(values.type(), VT_ARRAY | VT_VARIANT);
  SAFEARRAY* array = values.get().parray;
  std::int32_t lower = 0, upper = 0;
  SafeArrayGetLBound(array, 1, &lower);
  SafeArrayGetUBound(array, 1, &upper);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 100);
  SafeArrayGetUBound(array, 2, &upper);
  EXPECT_EQ(upper, 50);
  const std::int32_t at[2] = {2, 3};
  void* element = nullptr;
  ASSERT_EQ(SafeArrayPtrOfIndex(array, at, &element), S_OK);
  EXPECT_EQ(static_cast<VARIANT*>(element)->vt, VT_R8);

  Put(block, u"Value", Variant());  // the null string empties A1:AX100
  EXPECT_EQ(Get(cell(1, 1), u"Value").type(), VT_EMPTY);
  EXPECT_EQ(Get(cell(2, 3), u"Value").type(), VT_EMPTY);
  EXPECT_EQ(TextOf(Get(cell(101, 1), u"Value")), u"below");
  EXPECT_EQ(TextOf(Get(cell(1, 51), u"Value")), u"right");
}

TEST_F(CellsTest, AnArrayFillsABlockAndClearContentsEmptiesIt) {
  Held block = Object(Get(sheet(), u"Range", {Text(u"B2:C3")}));
  // Each dimension has 2 elements starting at 1. A SAFEARRAY stores its first index fastest, so
  // elements 0, 1 and 2 land in B2, B3 and C2, and the fourth, left zeroed (Empty) by
  // SafeArrayCreate, leaves C3 Empty.
  const SAFEARRAYBOUND bounds[2] = {{2, 1}, {2, 1}};
  SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
  auto* elements = static_cast<VARIANT*>(array->pvData);
  elements[0] = automation::MakeText(u"r1c1");
  elements[1] = automation::MakeText(u"r2c1");
  elements[2] = automation::MakeInteger(12);
  VARIANT value = automation::MakeEmpty();
  value.vt = VT_ARRAY | VT_VARIANT;
  value.parray = array;
  Put(block, u"Value", Variant::Adopt(value));
  EXPECT_EQ(TextOf(Get(cell(2, 2), u"Value")), u"r1c1");
  EXPECT_EQ(TextOf(Get(cell(3, 2), u"Value")), u"r2c1");
  EXPECT_EQ(TextOf(Get(cell(2, 3), u"Value")), u"12");
  EXPECT_EQ(Get(cell(3, 3), u"Value").type(), VT_EMPTY);
  Get(block, u"ClearContents");
  EXPECT_EQ(Get(cell(2, 2), u"Value").type(), VT_EMPTY);
}

TEST_F(CellsTest, FontBoldAndUnderlineReadBackAsTheHostReportsThem) {
  Held o2 = Object(Get(sheet(), u"Range", {Text(u"O2")}));
  Put(o2, u"Value", Text(u"LOAD COMBINATIONS"));
  Held font = Object(Get(o2, u"Font"));
  Put(font, u"Bold", Boolean(true));
  Put(font, u"Underline", Boolean(true));
  EXPECT_EQ(Get(font, u"Bold").get().boolVal, VARIANT_TRUE);
  // Underline assigned True reads back as the single-underline constant, not as a Boolean.
  EXPECT_EQ(Get(font, u"Underline").get().lVal, kUnderlineSingle);
  // Clearing the value keeps the format, as in the host.
  Put(o2, u"Value", Text(u""));
  // Column O is 15, so O2 is found at row 2, column 15 in the sheet's cell store.
  EXPECT_TRUE(book->sheet(u"Load Cases")->cells().find(2, 15)->bold);
  // A block whose cells disagree reads Null.
  Held both = Object(Get(sheet(), u"Range", {Text(u"O2:O3")}));
  // O3 is not bold, so the two cells disagree.
  EXPECT_EQ(Get(Object(Get(both, u"Font")), u"Bold").type(), VT_NULL);
}

TEST_F(CellsTest, SelectAndActivateNeedTheActiveSheet) {
  // Select fails with 1004 and gives the reason while Load Cases is not the active sheet; after
  // Activate, the same cell selects through ActiveSheet.
  const Outcome refused = Try(cell(3, 1), u"Select", InvokeKind::Method, {});
  EXPECT_EQ(refused.number, 1004);
  EXPECT_THAT(automation::Narrow(refused.description), HasSubstr("not the active sheet"));
  Get(sheet(), u"Activate");
  Get(Object(Get(Object(Get(app(), u"ActiveSheet")), u"Cells", {Integer(3), Integer(1)})),
      u"Select");
  // CellArea lists top row, left column, bottom row, right column.
  EXPECT_EQ(book->sheet(u"Load Cases")->selection(), (CellArea{3, 1, 3, 1}));
}

TEST_F(CellsTest, AddressesParseAndFormatBothWays) {
  EXPECT_EQ(ParseAddress(u"$B$4"), (CellArea{4, 2, 4, 2}));
  // Reversed corners are put in order. Column 100 formats as CV (3 × 26 + 22). Rejected below:
  // empty, a lone column or row, row 0, XFE (one column past XFD), a dangling colon and letters
  // after the row.
  EXPECT_EQ(ParseAddress(u"AX100:A1"), (CellArea{1, 1, 100, 50}));
  EXPECT_EQ(FormatAddress({1, 100, 1, 100}), u"CV1");
  EXPECT_EQ(FormatAddress({3, 1, 502, 23}), u"A3:W502");
  for (const char16_t* bad : {u"", u"A", u"1", u"A0", u"XFE1", u"A1:", u"A1B"})
    EXPECT_FALSE(ParseAddress(bad)) << automation::Narrow(bad);
}

}  // namespace
}  // namespace excel::testing
