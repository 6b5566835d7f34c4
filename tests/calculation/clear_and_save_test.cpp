// The Clear button of sheet "Load Cases" and saving the workbook.
#include "calculation_host.h"

namespace calculation_test {
namespace {

using ::testing::ElementsAre;

using ClearButton = CalculationHost;

// Fills rows 2, 3, 502 and 503 up to column 24 on both tables with "x", then runs a calculation
// and the Clear entry. The table bounds are rows 3 to 502, columns 1 to 23 on "Load Cases" and
// columns 1 to 3 on "LOAD COMB". Cells just outside them, the comment character, the output sheets
// and their text survive. Only the PDF box is unticked.
TEST_F(ClearButton, EmptiesBothTablesAndUnticksThePdfChoiceOnly) {
  for (std::int32_t row : {2, 3, 502, 503}) {
    for (std::int32_t column = 1; column <= 24; ++column) {
      workbook().typeIntoCell(u"Load Cases", row, column, u"x");
      workbook().typeIntoCell(u"LOAD COMB", row, column, u"x");
    }
  }
  typeRows(25);
  calculateAnswering(kOk);
  // Read before clearing, to show that clearing leaves the output sheets untouched.
  const std::u16string printed = cellText(u"Out_Sheet1", 6, 2);
  chooseCommentCharacter(u"!");
  workbook().setCheckBox(u"Load Cases", u"chkPdf", true);
  library().call("ClearLoadCasesSheet");

  // Rows 3 and 502 are the table's first and last rows; row 14 is one in between.
  for (std::int32_t row : {3, 14, 502}) {
    for (std::int32_t column = 1; column <= 23; ++column)
      ASSERT_EQ(cellText(u"Load Cases", row, column), u"") << row << "," << column;
    for (std::int32_t column = 1; column <= 3; ++column)
      ASSERT_EQ(cellText(u"LOAD COMB", row, column), u"") << row << "," << column;
  }
  // The cells just outside the bounds: row 2, row 503, column 24 of "Load Cases", and column 4 of
  // "LOAD COMB".
  EXPECT_EQ(cellText(u"Load Cases", 2, 1), u"x");
  EXPECT_EQ(cellText(u"Load Cases", 503, 2), u"x");
  EXPECT_EQ(cellText(u"Load Cases", 3, 24), u"x");
  EXPECT_EQ(cellText(u"LOAD COMB", 3, 4), u"x");
  EXPECT_EQ(cellText(u"LOAD COMB", 503, 1), u"x");
  EXPECT_FALSE(sheet(u"Load Cases").control(u"chkPdf")->checked());
  EXPECT_EQ(controlText(u"Load Cases", u"cmbComCha"), u"!");
  EXPECT_THAT(outputSheetNames(), ElementsAre(u"Out_Sheet1", u"Out_Sheet2"));
  EXPECT_EQ(cellText(u"Out_Sheet1", 6, 2), printed);
  EXPECT_EQ(printed, u" LOAD COMB 1002 (1.2 DL)");
  EXPECT_FALSE(workbook().application().flags().screenUpdating);
}

TEST_F(ClearButton, DoesNothingWhileTheLibraryIsNotBound) {
  typeRows(3);
  workbook().setCheckBox(u"Load Cases", u"chkPdf", true);
  // Unbinds the library, so the entry has nothing to run and the cell and the tick remain.
  workbook().tearDown();
  library().call("ClearLoadCasesSheet");
  EXPECT_EQ(cellText(u"Load Cases", 3, 2), u"1001");
  EXPECT_TRUE(sheet(u"Load Cases").control(u"chkPdf")->checked());
}

// Both clearing entries: each empties only its own table, and the first write
// the host refuses ends the clearing there.
TEST_F(ClearButton, EachClearingEntryEmptiesItsOwnTableAndStopsAtTheFirstRefusedWrite) {
  struct Case {
    const char* entry;
    std::u16string sheet;
    std::int32_t lastColumn;
    std::u16string otherSheet;
  };
  const Case cases[] = {
      {"ClearLoadCasesTable", u"Load Cases", 23, u"LOAD COMB"},
      {"ClearLoadCombSheet", u"LOAD COMB", 3, u"Load Cases"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    for (const std::u16string& name : {c.sheet, c.otherSheet})
      for (std::int32_t row : {2, 3, 4, 502, 503})
        for (std::int32_t column = 1; column <= 24; ++column)
          workbook().typeIntoCell(name, row, column, u"x");
    library().call(c.entry);
    for (std::int32_t row : {3, 4, 502}) {
      for (std::int32_t column = 1; column <= 24; ++column) {
        // For "LOAD COMB", lastColumn is 3, so columns 1 to 3 must be empty and column 4 onward
        // keeps "x".
        const std::u16string want = column <= c.lastColumn ? u"" : u"x";
        ASSERT_EQ(cellText(c.sheet, row, column), want) << row << "," << column;
        ASSERT_EQ(cellText(c.otherSheet, row, column), u"x") << row << "," << column;
      }
    }
    EXPECT_EQ(cellText(c.sheet, 2, 1), u"x");
    EXPECT_EQ(cellText(c.sheet, 503, 1), u"x");

    // Row 4, column 2 refused: row 3 and A4 are empty, B4 and everything after it kept.
    for (std::int32_t row : {3, 4, 5})
      for (std::int32_t column = 1; column <= c.lastColumn; ++column)
        workbook().typeIntoCell(c.sheet, row, column, u"x");
    // Clearing goes cell by cell along each row. With the write to B4 refused, A3 to the last
    // column of row 3 and A4 are emptied, then it stops, so B4, C4 and row 5 keep "x".
    recorder().failMember(u"Range", c.sheet + u"!B4", u"Value", 1004, u"Refused");
    library().call(c.entry);
    // Removed before the next case, so the second entry and later calls are not refused.
    recorder().clearFailures();
    EXPECT_EQ(cellText(c.sheet, 3, c.lastColumn), u"");
    EXPECT_EQ(cellText(c.sheet, 4, 1), u"");
    EXPECT_EQ(cellText(c.sheet, 4, 2), u"x");
    EXPECT_EQ(cellText(c.sheet, 4, 3), u"x");
    EXPECT_EQ(cellText(c.sheet, 5, 1), u"x");
  }
}

// The Clear button goes on past a clearing that fails: the other table is
// emptied and the PDF choice unticked all the same.
TEST_F(ClearButton, GoesOnPastEitherClearingThatFails) {
  const std::u16string tables[] = {u"Load Cases", u"LOAD COMB"};
  for (const std::u16string& refused : tables) {
    SCOPED_TRACE(automation::Narrow(refused));
    for (const std::u16string& name : tables)
      for (std::int32_t column = 1; column <= 3; ++column)
        for (std::int32_t row : {3, 502}) workbook().typeIntoCell(name, row, column, u"x");
    workbook().setCheckBox(u"Load Cases", u"chkPdf", true);
    // A3 is the refused table's first cell, so that table keeps everything; the other table and
    // the tick are still cleared.
    recorder().failMember(u"Range", refused + u"!A3", u"Value", 1004, u"Refused");
    library().call("ClearLoadCasesSheet");
    recorder().clearFailures();
    for (const std::u16string& name : tables) {
      const std::u16string want = name == refused ? u"x" : u"";
      EXPECT_EQ(cellText(name, 3, 1), want) << automation::Narrow(name);
      EXPECT_EQ(cellText(name, 502, 3), want) << automation::Narrow(name);
    }
    EXPECT_FALSE(sheet(u"Load Cases").control(u"chkPdf")->checked());
  }
}

using SaveWorkbook = CalculationHost;

// The alerts, Save and SaveAs calls of a run, in their order.
std::vector<std::string> AlertsAndSaves(const excel::Recorder& recorder) {
  std::vector<std::string> found;
  for (const excel::RecordedCall& call : recorder.calls()) {
    // The last argument of a property put is the new value, so it gives the state the alerts were
    // switched to.
    if (call.member == u"DisplayAlerts" && call.kind == InvokeKind::PropertyPut)
      found.push_back(automation::ToBoolean(call.arguments.back().value.get()).value != 0
                          ? "alerts on"
                          : "alerts off");
    if (call.member == u"Save" || call.member == u"SaveAs")
      found.push_back(automation::Narrow(call.member));
  }
  return found;
}

TEST_F(SaveWorkbook, SavesWithAlertsOffAndSwitchesThemOnAfterwards) {
  // SetUp switches recording off, so this test switches it back on to see the calls.
  recorder().setRecording(true);
  library().call("SaveWorkbook");
  EXPECT_THAT(AlertsAndSaves(recorder()), ElementsAre("alerts off", "Save", "alerts on"));
}

TEST_F(SaveWorkbook, SavesTheActiveWorkbookInPlaceWithAlertsOnAfterwards) {
  library().call("SaveWorkbook");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Torvane.xlsm"));
  EXPECT_TRUE(alertsOn());
}

// The new workbook is the one saved; the host workbook's file is never written.
TEST_F(SaveWorkbook, SavesAnotherWorkbookWhenThatOneIsActive) {
  excel::Ref<excel::Workbook> other = workbook().application().addWorkbook(u"Other.xlsm");
  other->setFile(folder.path() / "Other.xlsm");
  library().call("SaveWorkbook");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Other.xlsm"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Torvane.xlsm"));
}

class UnsavedWorkbook : public CalculationHost {
 protected:
  // neverSaved gives a workbook without a file, so SaveWorkbook takes the SaveAs path instead of
  // Save.
  host_workbook::Options options() override {
    host_workbook::Options options = CalculationHost::options();
    options.neverSaved = true;
    return options;
  }
};

TEST_F(UnsavedWorkbook, SaveAsTheFixedNameFailsQuietlyWhereItsFolderIsMissing) {
  recorder().setRecording(true);
  // Alerts start off, so the check that they are on at the end shows the entry switched them on.
  workbook().application().flags().displayAlerts = false;
  library().call("SaveWorkbook");
  const auto saveAs = recorder().callsOf(u"SaveAs");
  ASSERT_EQ(saveAs.size(), 1u);
  EXPECT_EQ(automation::TextOf(saveAs[0]->arguments.at(0).value.get()),
            u"C:\\YourPath\\YourFile.xlsm");
  // The SaveAs call is recorded as failed. No box is shown and the workbook's path stays empty.
  EXPECT_NE(saveAs[0]->failure, 0);
  EXPECT_THAT(AlertsAndSaves(recorder()), ElementsAre("alerts off", "SaveAs", "alerts on"));
  EXPECT_TRUE(alertsOn());
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(book().path(), u"");
}

}  // namespace
}  // namespace calculation_test
