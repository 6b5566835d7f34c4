// The input check: a first row without a load number stops the run after its
// message; the count through the check's own entry point.
#include "calculation_host.h"

namespace calculation_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char16_t kNeedsLoadCase[] = u"Min. 1 load case for 1st load comb is required!";

class InputCheck : public CalculationHost {
 protected:
  // An earlier calculation's sheets, old rows of "LOAD COMB", and a first row
  // with a load type and a factor but no load number.
  void prepareFailingRun() {
    typeRows(30);
    calculateAnswering(kOk);
    ASSERT_EQ(outputSheetNames().size(), 2u);
    workbook().typeIntoCell(u"LOAD COMB", 10, 2, u"old");
    workbook().typeIntoCell(u"Load Cases", 3, 4, u"");
    windows::ClearShownMessageBoxes();
  }
  std::int16_t count(std::int16_t start = -7) {
    std::int16_t value = start;
    library().call("CheckAndCountCombinations", &value);
    return value;
  }
};

TEST_F(InputCheck, OkToTheMessageStopsTheRunAtA3OfLoadCases) {
  prepareFailingRun();
  setFormText(u"txtMemDes", u"B-12");
  workbook().setCheckBox(u"Load Cases", u"chkPdf", true);
  expectBox(kNeedsLoadCase, kOk);
  calculate();

  EXPECT_THAT(outputSheetNames(), IsEmpty());
  EXPECT_EQ(cellText(u"LOAD COMB", 10, 2), u"");
  EXPECT_EQ(book().activeSheet(), &sheet(u"Load Cases"));
  EXPECT_EQ(sheet(u"Load Cases").selection(), (excel::CellArea{3, 1, 3, 1}));
  EXPECT_FALSE(alertsOn());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].style, 65u);
  EXPECT_EQ(boxes()[0].title, u"Quillmarsh Technologies");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

  // The stop reset the program's variables: the member designation that the
  // run read is gone, so the export names its file ".pdf".
  book().copySheet(sheet(u"Master"), nullptr, &sheet(u"Load Cases")).rename(u"Out_Sheet1");
  expectBox(u"Output PDF created and saved at:", kOk);
  library().call("ExportOutputSheetsToPdf");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / ".pdf"));
}

TEST_F(InputCheck, CancelToTheMessageLeavesLoadCasesAloneWithItsButtonActive) {
  prepareFailingRun();
  expectBox(kNeedsLoadCase, kCancel);
  calculate();

  EXPECT_THAT(outputSheetNames(), IsEmpty());
  EXPECT_THAT(visibleSheetNames(), ElementsAre(u"Load Cases"));
  EXPECT_EQ(book().activeSheet(), &sheet(u"Load Cases"));
  EXPECT_EQ(sheet(u"Load Cases").activeControl(), sheet(u"Load Cases").control(u"cmdCal"));
  EXPECT_FALSE(alertsOn());
}

TEST_F(InputCheck, ALoadNumberInAnySlotOfRowThreePasses) {
  for (std::int32_t column : {4, 22}) {
    SCOPED_TRACE(column);
    workbook().typeIntoCell(u"Load Cases", 3, column, u"0");
    EXPECT_EQ(count(), 1);
    workbook().typeIntoCell(u"Load Cases", 3, column, u"");
  }
  // A load number without factors passes too; B3 is never read.
  workbook().typeIntoCell(u"Load Cases", 3, 13, u" ");
  EXPECT_EQ(count(), 1);
  EXPECT_THAT(boxes(), IsEmpty());
}

TEST_F(InputCheck, TheCountEndsAtTheFirstEmptyCellOfColumnB) {
  struct Case {
    std::int32_t firstEmpty;  // 504: B4 to B503 all filled
    std::int16_t count;
  };
  typeRow(3, u"", {{u"DL", u"101", u"1.2"}});
  for (const Case& c : {Case{4, 1}, Case{10, 7}, Case{23, 20}, Case{24, 21}, Case{502, 499},
                        Case{503, 500}, Case{504, 500}}) {
    SCOPED_TRACE(c.firstEmpty);
    for (std::int32_t row = 4; row <= 503; ++row)
      workbook().typeIntoCell(u"Load Cases", row, 2, row == c.firstEmpty ? u"" : u"7");
    EXPECT_EQ(count(), c.count);
  }
}

TEST_F(InputCheck, AFailedCheckThroughItsEntryLeavesTheCallersCountAlone) {
  expectBox(kNeedsLoadCase, kOk);
  EXPECT_EQ(count(-7), -7);
  // No message styles were prepared: the box has OK alone and no title.
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].style, 0u);
  EXPECT_EQ(boxes()[0].title, u"");
  EXPECT_EQ(sheet(u"Load Cases").selection(), (excel::CellArea{3, 1, 3, 1}));
}

}  // namespace
}  // namespace calculation_test
