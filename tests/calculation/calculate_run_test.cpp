// The Calculate run through its entry point on the host workbook: how many
// output sheets a table gives, which rows' strings they print, and the run's
// confirmed end.
#include "calculation_host.h"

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

// When "Load Cases" is not the second sheet, the third sheet is not the copy
// just made: no sheet is renamed and none but the copies is written.
TEST_F(CalculateRun, LoadCasesNotTheSecondSheetRenamesAndWritesNoOtherSheet) {
  book().copySheet(sheet(u"Master"), &sheet(u"Load Cases"), nullptr).rename(u"Notes");
  const std::vector<std::u16string> before = sheetNames();
  typeRows(3);
  calculateAnswering(kOk);
  std::vector<std::u16string> kept;
  for (const std::u16string& name : sheetNames())
    if (!name.starts_with(u"Master (")) kept.push_back(name);
  EXPECT_THAT(kept, ElementsAreArray(before));
  EXPECT_EQ(sheetNames().size(), before.size() + 1);
  for (const char16_t* name : {u"Notes", u"Load Cases", u"Master"}) {
    SCOPED_TRACE(automation::Narrow(name));
    EXPECT_EQ(cellText(name, 2, 15), u"");
    EXPECT_EQ(controlText(name, u"txtSheNum"),
              name == std::u16string(u"Load Cases") ? u"<no control>" : u"");
  }
  EXPECT_EQ(cellText(u"Load Cases", 4, 2), u"");
}

// An old output sheet that cannot be deleted keeps its name and contents: the
// new copy cannot take the name and stays unfilled.
TEST_F(CalculateRun, AnOldOutSheet1ThatCannotBeDeletedIsNotOverwritten) {
  chooseCommentCharacter(u"*");
  typeRows(3);
  calculateAnswering(kOk);
  typeRow(3, u"2001", {{u"LL", u"201", u"1.6"}});
  recorder().failMember(u"Worksheet", u"Out_Sheet1", u"Delete", 1004, u"Delete refused");
  calculateAnswering(kOk);
  EXPECT_THAT(outputSheetNames(), ElementsAre(u"Out_Sheet1"));
  EXPECT_EQ(cellText(u"Out_Sheet1", 4, 2), HeaderOf(1001));
  EXPECT_EQ(cellText(u"Out_Sheet1", 5, 2), kFactorString);
  EXPECT_EQ(sheetNames().size(), 8u);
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
