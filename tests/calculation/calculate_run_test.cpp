// The Calculate run through its entry point on the host workbook: how many
// output sheets a table gives, which rows' strings they print, and the run's
// confirmed end.
#include <fstream>
#include <iterator>

#include "calculation_host.h"
#include "support/sheet_cells.h"

namespace calculation_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::u16string Digits(int n) {
  return automation::Widen(std::to_string(n));
}
std::u16string OutputSheet(int k) {
  return u"Out_Sheet" + Digits(k);
}

// The strings typeRows gives the row of combination n.
std::u16string HeaderOf(int n) {
  return u"* LOAD COMB " + Digits(n) + u" (1.2 DL)";
}
constexpr char16_t kFactorString[] = u"101 1.2";
constexpr char16_t kNotReplaced[] =
    u"The old output sheets could not be replaced: nothing was calculated.";

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using test_support::CellsOf;

struct CountCase {
  const char* name;
  std::int32_t lastRow;  // rows 3 to lastRow filled
  bool fillB503;         // column B filled down to row 503 as well
  int sheets;
  int lastCombination;  // the combination at the last position written
};

class SheetCounts : public CalculationHost, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SheetCounts, TwentyCombinationsPerSheetAfterLoadCases) {
  const CountCase& c = GetParam();
  chooseCommentCharacter(u"*");
  typeRows(c.lastRow);
  if (c.fillB503) workbook().typeIntoCell(u"Load Cases", 503, 2, u"1501");
  calculateAnswering(kOk);

  std::vector<std::u16string> expected{u"Torvane", u"Load Cases"};
  for (int k = 1; k <= c.sheets; ++k) expected.push_back(OutputSheet(k));
  for (const char16_t* name : {u"Master", u"FormData", u"ProInf_Default", u"LOAD COMB"})
    expected.push_back(name);
  EXPECT_THAT(sheetNames(), ElementsAreArray(expected));
  for (int k = 1; k <= c.sheets; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(controlText(OutputSheet(k), u"txtSheNum"), Digits(k));
    EXPECT_EQ(controlText(OutputSheet(k), u"txtTotSheNum"), Digits(c.sheets));
    EXPECT_EQ(cellText(OutputSheet(k), 4, 2), HeaderOf(1001 + 20 * (k - 1)));
  }
  // The last sheet: the last combination in its place, empty pairs after it.
  const std::u16string last = OutputSheet(c.sheets);
  const int position = (c.lastCombination - 1001) % 20 + 1;
  EXPECT_EQ(cellText(last, 2 * position + 2, 2), HeaderOf(c.lastCombination));
  EXPECT_EQ(cellText(last, 2 * position + 3, 2), kFactorString);
  for (int r = position + 1; r <= 20; ++r) {
    EXPECT_EQ(cellText(last, 2 * r + 2, 2), u"") << r;
    EXPECT_EQ(cellText(last, 2 * r + 3, 2), u"") << r;
  }
}

INSTANTIATE_TEST_SUITE_P(Calculation, SheetCounts,
                         ::testing::Values(CountCase{"Twenty", 22, false, 1, 1020},
                                           CountCase{"TwentyOne", 23, false, 2, 1021},
                                           CountCase{"FiveHundred", 502, false, 25, 1500},
                                           CountCase{"ColumnBFullToRow503", 502, true, 25, 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

using CalculateRun = CalculationHost;

TEST_F(CalculateRun, OkShowsTheOutputSheetsWithOutSheet1ActiveAndAlertsOn) {
  chooseCommentCharacter(u"*");
  typeRow(3, u"2002", {{u"DL", u"101", u"1.2"}, {u"IL", u"201", u"1.6"}});
  calculateAnswering(kOk);

  EXPECT_EQ(cellText(u"Out_Sheet1", 4, 2), u"* LOAD COMB 2002 (1.2 DL+1.6 IL)");
  EXPECT_EQ(cellText(u"Out_Sheet1", 5, 2), u"101 1.2 201 1.6");
  EXPECT_EQ(cellText(u"Out_Sheet1", 2, 15), u"LOAD COMBINATIONS");
  EXPECT_TRUE(sheet(u"Out_Sheet1").visible());
  EXPECT_TRUE(sheet(u"Load Cases").visible());
  EXPECT_EQ(book().activeSheet(), &sheet(u"Out_Sheet1"));
  EXPECT_EQ(sheet(u"Out_Sheet1").selection(), (excel::CellArea{1, 1, 1, 1}));
  EXPECT_TRUE(alertsOn());
  EXPECT_FALSE(workbook().application().flags().screenUpdating);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, u"Quillmarsh Technologies");
  EXPECT_EQ(boxes()[0].style, 65u);
  // No PDF was asked for.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(CalculateRun, HeadingIsBoldAndUnderlinedWhateverMasterHolds) {
  typeRows(3);
  workbook().typeIntoCell(u"Master", 2, 15, u"old heading");
  calculateAnswering(kOk);
  EXPECT_EQ(cellText(u"Out_Sheet1", 2, 15), u"LOAD COMBINATIONS");
  const excel::Cell* heading = sheet(u"Out_Sheet1").cells().find(2, 15);
  ASSERT_NE(heading, nullptr);
  EXPECT_TRUE(heading->bold);
  EXPECT_NE(heading->underline, excel::kUnderlineNone);
}

TEST_F(CalculateRun, AnEmptyB4GivesOneSheetThatStillPrintsRowsThreeToTwentyTwo) {
  chooseCommentCharacter(u"*");
  typeRows(30);
  workbook().typeIntoCell(u"Load Cases", 4, 2, u"");
  // Row 10 names loads but no factor: two empty cells.
  typeRow(10, u"1008", {{u"DL", u"101", u""}});
  workbook().typeIntoCell(u"Load Cases", 10, 5, u"");
  calculateAnswering(kOk);

  EXPECT_THAT(outputSheetNames(), ElementsAre(u"Out_Sheet1"));
  EXPECT_EQ(controlText(u"Out_Sheet1", u"txtTotSheNum"), u"1");
  EXPECT_EQ(cellText(u"Out_Sheet1", 4, 2), HeaderOf(1001));
  EXPECT_EQ(cellText(u"Out_Sheet1", 6, 2), u"* LOAD COMB  (1.2 DL)");
  EXPECT_EQ(cellText(u"Out_Sheet1", 7, 2), kFactorString);
  EXPECT_EQ(cellText(u"Out_Sheet1", 18, 2), u"");
  EXPECT_EQ(cellText(u"Out_Sheet1", 19, 2), u"");
  EXPECT_EQ(cellText(u"Out_Sheet1", 42, 2), HeaderOf(1020));
}

TEST_F(CalculateRun, AnEmptyCommentCharacterLeavesTheBlankOfLoadComb) {
  chooseCommentCharacter(u"");
  typeRow(3, u"7", {{u"DL", u"1", u"1.4"}});
  calculateAnswering(kOk);
  EXPECT_EQ(cellText(u"Out_Sheet1", 4, 2), u" LOAD COMB 7 (1.4 DL)");
}

TEST_F(CalculateRun, TheCommentCharacterIsTakenWhole) {
  chooseCommentCharacter(u" ' ");
  typeRow(3, u"7", {{u"DL", u"1", u"1.4"}});
  calculateAnswering(kOk);
  EXPECT_EQ(cellText(u"Out_Sheet1", 4, 2), u" '  LOAD COMB 7 (1.4 DL)");
}

TEST_F(CalculateRun, ASecondRunReplacesEveryOutputSheetOfTheFirst) {
  chooseCommentCharacter(u"*");
  typeRows(50);
  calculateAnswering(kOk);
  EXPECT_EQ(outputSheetNames().size(), 3u);
  // A sheet the run did not make but whose name begins "Out" goes too.
  book().copySheet(sheet(u"Master"), nullptr, &sheet(u"LOAD COMB")).rename(u"Outline");
  for (std::int32_t row = 24; row <= 52; ++row)
    for (std::int32_t column = 1; column <= 23; ++column)
      workbook().typeIntoCell(u"Load Cases", row, column, u"");
  calculateAnswering(kOk);
  EXPECT_THAT(outputSheetNames(), ElementsAre(u"Out_Sheet1", u"Out_Sheet2"));
  EXPECT_EQ(controlText(u"Out_Sheet2", u"txtTotSheNum"), u"2");
  EXPECT_EQ(cellText(u"Out_Sheet2", 4, 2), HeaderOf(1021));
  EXPECT_EQ(cellText(u"Out_Sheet2", 6, 2), u"");
}

TEST_F(CalculateRun, TheRunEmptiesSheetLoadCombAndReadsEveryCellOnce) {
  for (std::int32_t column = 1; column <= 4; ++column) {
    workbook().typeIntoCell(u"LOAD COMB", 3, column, u"old");
    workbook().typeIntoCell(u"LOAD COMB", 502, column, u"old");
  }
  typeRows(3);
  recorder().setRecording(true);
  calculateAnswering(kOk);
  EXPECT_EQ(cellText(u"LOAD COMB", 3, 1), u"");
  EXPECT_EQ(cellText(u"LOAD COMB", 502, 3), u"");
  EXPECT_EQ(cellText(u"LOAD COMB", 502, 4), u"old");
  // 22 cells per row of the input table, B to W, in order.
  std::vector<std::pair<std::int32_t, std::int32_t>> reads;
  const auto& calls = recorder().calls();
  for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
    if (calls[i].objectName != u"Load Cases" || calls[i].member != u"Cells") continue;
    if (calls[i + 1].member != u"Value" || calls[i + 1].kind == InvokeKind::PropertyPut) continue;
    reads.emplace_back(automation::ToLong(calls[i].arguments[0].value.get()).value,
                       automation::ToLong(calls[i].arguments[1].value.get()).value);
  }
  ASSERT_GE(reads.size(), 11000u);
  EXPECT_EQ(reads[0], std::make_pair(3, 2));
  EXPECT_EQ(reads[1], std::make_pair(3, 3));
  EXPECT_EQ(reads[21], std::make_pair(3, 23));
  EXPECT_EQ(reads[22], std::make_pair(4, 2));
  EXPECT_EQ(reads[10999], std::make_pair(502, 23));
}

// The run's stop when old output sheets are left or a copy cannot take its
// name: its warning over sheet "Load Cases" shown alone, and nothing else.
void ExpectStoppedWithoutOutput(const std::vector<windows::MessageBoxRecord>& boxes,
                                const std::vector<std::u16string>& visible) {
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].prompt, kNotReplaced);
  EXPECT_EQ(boxes[0].style, 48u);
  EXPECT_EQ(boxes[0].title, u"Quillmarsh Technologies");
  EXPECT_THAT(visible, ElementsAre(u"Load Cases"));
}

// When "Load Cases" is not the second sheet, the third sheet is not the copy
// just made: the run stops, deletes its copy, and renames or writes no sheet.
TEST_F(CalculateRun, LoadCasesNotTheSecondSheetStopsTheRunAndTouchesNoOtherSheet) {
  book().copySheet(sheet(u"Master"), &sheet(u"Load Cases"), nullptr).rename(u"Notes");
  const std::vector<std::u16string> before = sheetNames();
  typeRows(3);
  expectBox(kNotReplaced, kOk);
  calculate();
  EXPECT_THAT(sheetNames(), ElementsAreArray(before));
  for (const char16_t* name : {u"Notes", u"Load Cases", u"Master"}) {
    SCOPED_TRACE(automation::Narrow(name));
    EXPECT_EQ(cellText(name, 2, 15), u"");
    EXPECT_EQ(controlText(name, u"txtSheNum"),
              name == std::u16string(u"Load Cases") ? u"<no control>" : u"");
  }
  EXPECT_EQ(cellText(u"Load Cases", 4, 2), u"");
  ExpectStoppedWithoutOutput(boxes(), visibleSheetNames());
}

// An old output sheet that cannot be deleted would keep its name and contents
// beside this run's sheets: the run stops before it makes any.
TEST_F(CalculateRun, AnOldOutSheet1ThatCannotBeDeletedStopsTheRunBeforeItPrints) {
  chooseCommentCharacter(u"*");
  typeRows(3);
  calculateAnswering(kOk);
  windows::ClearShownMessageBoxes();
  typeRow(3, u"2001", {{u"LL", u"201", u"1.6"}});
  recorder().failMember(u"Worksheet", u"Out_Sheet1", u"Delete", 1004, u"Delete refused");
  expectBox(kNotReplaced, kOk);
  calculate();
  EXPECT_THAT(outputSheetNames(), ElementsAre(u"Out_Sheet1"));
  EXPECT_EQ(cellText(u"Out_Sheet1", 4, 2), HeaderOf(1001));
  EXPECT_EQ(cellText(u"Out_Sheet1", 5, 2), kFactorString);
  EXPECT_EQ(sheetNames().size(), 7u);
  ExpectStoppedWithoutOutput(boxes(), visibleSheetNames());
}

// A run of one sheet over an old "Out_Sheet2" that cannot be deleted: its copy
// takes the name "Out_Sheet1" without a clash, so only the deletion walk can
// tell that old output is left. The run stops before it makes a sheet.
TEST_F(CalculateRun, AnOldOutSheet2ThatCannotBeDeletedStopsARunOfOneSheet) {
  chooseCommentCharacter(u"*");
  typeRows(23);
  calculateAnswering(kOk);
  ASSERT_THAT(outputSheetNames(), ElementsAre(u"Out_Sheet1", u"Out_Sheet2"));
  windows::ClearShownMessageBoxes();
  sheet(u"Load Cases").setValue(4, 2, Variant().get());  // one combination left
  recorder().failMember(u"Worksheet", u"Out_Sheet2", u"Delete", 1004, u"Delete refused");
  expectBox(kNotReplaced, kOk);
  calculate();
  EXPECT_THAT(outputSheetNames(), ElementsAre(u"Out_Sheet2"));
  EXPECT_EQ(cellText(u"Out_Sheet2", 4, 2), HeaderOf(1021));  // old, and hidden
  ExpectStoppedWithoutOutput(boxes(), visibleSheetNames());
}

// The second copy of a two-sheet run cannot take its name: both copies of the
// run go, whatever name each holds, and no output sheet is left.
TEST_F(CalculateRun, ACopyThatCannotTakeItsNameStopsTheRunAndItsCopiesGo) {
  const std::vector<std::u16string> before = sheetNames();
  chooseCommentCharacter(u"*");
  typeRows(23);
  calculateAnswering(kOk);
  windows::ClearShownMessageBoxes();
  // The rename of the copy for "Out_Sheet1", the second sheet named "Master (2)".
  recorder().failMemberCall(u"Worksheet", u"Master (2)", u"Name", 2, 1004, u"Name refused");
  expectBox(kNotReplaced, kOk);
  calculate();
  EXPECT_THAT(sheetNames(), ElementsAreArray(before));
  ExpectStoppedWithoutOutput(boxes(), visibleSheetNames());
}

// The case that once filed old combinations as new: 500 rows with the PDF and
// the logo calculated, row 3's load number changed from 101 to 999, and the
// next run's deletion walk unable to count the sheets (its 6th host call
// fails). The 25 old sheets stay, so nothing is printed and the PDF stays.
TEST_F(CalculateRun, OldSheetsLeftByAFailedCountAreNeitherPrintedOverNorExported) {
  chooseCommentCharacter(u"*");
  typeRows(502);
  WriteLogo(folder.path() / "logo.png");
  workbook().typeIntoCell(u"FormData", 1, 100,
                          automation::Widen((folder.path() / "logo.png").string()));
  workbook().setCheckBox(u"Load Cases", u"chkPdf", true);
  expectBox(u"Load combinations generated!", kOk);
  expectBox(u"Output PDF created and saved at:", kOk);
  calculate();
  const std::filesystem::path pdf = folder.path() / "LC0.pdf";
  const std::string pdfBefore = FileBytes(pdf);
  ASSERT_EQ(PdfPageCount(pdf), 25);
  windows::ClearShownMessageBoxes();

  workbook().typeIntoCell(u"Load Cases", 3, 4, u"999");
  const std::vector<std::u16string> sheetsBefore = sheetNames();
  const test_support::Cells loadCasesBefore = CellsOf(sheet(u"Load Cases"));
  recorder().clear();
  recorder().setRecording(true);
  recorder().failCall(6, 1004, u"Refused by the test");
  expectBox(kNotReplaced, kOk);
  calculate();
  recorder().setRecording(false);

  ASSERT_GE(recorder().calls().size(), 6u);
  const excel::RecordedCall& failed = recorder().calls()[5];
  EXPECT_EQ(failed.objectType + u"." + failed.member, u"Application.Sheets");
  EXPECT_NE(failed.failure, 0);  // the sheets before Sheets.Count
  ExpectStoppedWithoutOutput(boxes(), visibleSheetNames());
  EXPECT_EQ(FileBytes(pdf), pdfBefore);
  EXPECT_EQ(sheetNames(), sheetsBefore);  // no "Master (n)" among them
  EXPECT_EQ(CellsOf(sheet(u"Load Cases")), loadCasesBefore);
  EXPECT_EQ(cellText(u"Out_Sheet1", 5, 2), kFactorString);  // old, and hidden
}

TEST_F(CalculateRun, DoesNothingWhileTheLibraryIsNotBound) {
  typeRows(3);
  workbook().tearDown();
  calculate();
  EXPECT_THAT(outputSheetNames(), ::testing::IsEmpty());
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace calculation_test
