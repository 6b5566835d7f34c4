// The Clear button of sheet "Load Cases" and saving the workbook.
#include "calculation_host.h"

namespace calculation_test {
namespace {

using ::testing::ElementsAre;

using ClearButton = CalculationHost;

TEST_F(ClearButton, EmptiesBothTablesAndUnticksThePdfChoiceOnly) {
  for (std::int32_t row : {2, 3, 502, 503}) {
    for (std::int32_t column = 1; column <= 24; ++column) {
      workbook().typeIntoCell(u"Load Cases", row, column, u"x");
      workbook().typeIntoCell(u"LOAD COMB", row, column, u"x");
    }
  }
  typeRows(25);
  calculateAnswering(kOk);
  const std::u16string printed = cellText(u"Out_Sheet1", 6, 2);
  chooseCommentCharacter(u"!");
  workbook().setCheckBox(u"Load Cases", u"chkPdf", true);
  library().call("ClearLoadCasesSheet");

  for (std::int32_t row : {3, 14, 502}) {
    for (std::int32_t column = 1; column <= 23; ++column)
      ASSERT_EQ(cellText(u"Load Cases", row, column), u"") << row << "," << column;
    for (std::int32_t column = 1; column <= 3; ++column)
      ASSERT_EQ(cellText(u"LOAD COMB", row, column), u"") << row << "," << column;
  }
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
  workbook().tearDown();
  library().call("ClearLoadCasesSheet");
  EXPECT_EQ(cellText(u"Load Cases", 3, 2), u"1001");
  EXPECT_TRUE(sheet(u"Load Cases").control(u"chkPdf")->checked());
}

using SaveWorkbook = CalculationHost;

TEST_F(SaveWorkbook, SavesTheActiveWorkbookInPlaceWithAlertsOnAfterwards) {
  library().call("SaveWorkbook");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Torvane.xlsm"));
  EXPECT_TRUE(alertsOn());
}

TEST_F(SaveWorkbook, SavesAnotherWorkbookWhenThatOneIsActive) {
  excel::Ref<excel::Workbook> other = workbook().application().addWorkbook(u"Other.xlsm");
  other->setFile(folder.path() / "Other.xlsm");
  library().call("SaveWorkbook");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Other.xlsm"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Torvane.xlsm"));
}

class UnsavedWorkbook : public CalculationHost {
 protected:
  host_workbook::Options options() override {
    host_workbook::Options options = CalculationHost::options();
    options.neverSaved = true;
    return options;
  }
};

TEST_F(UnsavedWorkbook, SaveAsTheFixedNameFailsQuietlyWhereItsFolderIsMissing) {
  recorder().setRecording(true);
  workbook().application().flags().displayAlerts = false;
  library().call("SaveWorkbook");
  const auto saveAs = recorder().callsOf(u"SaveAs");
  ASSERT_EQ(saveAs.size(), 1u);
  EXPECT_EQ(automation::TextOf(saveAs[0]->arguments.at(0).value.get()),
            u"C:\\YourPath\\YourFile.xlsm");
  EXPECT_NE(saveAs[0]->failure, 0);
  EXPECT_TRUE(alertsOn());
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(book().path(), u"");
}

}  // namespace
}  // namespace calculation_test
