// The run's stop when the host cannot work out how many output sheets the
// combinations take: its own warning, not the one about old output sheets.
#include "calculation_host.h"

namespace calculation_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr char16_t kCountFailed[] =
    u"The number of output sheets could not be worked out: nothing was calculated.";

struct CountFault {
  const char* name;
  bool earlierRun;  // a first run left its output sheets, which the second deletes
};

class FailedSheetCount : public CalculationHost,
                         public ::testing::WithParamInterface<CountFault> {};

TEST_P(FailedSheetCount, StopsOverLoadCasesWithItsOwnWarning) {
  chooseCommentCharacter(u"*");
  typeRows(23);
  const std::vector<std::u16string> before = sheetNames();
  if (GetParam().earlierRun) {
    calculateAnswering(kOk);
    windows::ClearShownMessageBoxes();
  }
  recorder().failMember(u"WorksheetFunction", u"", u"Ceiling", 1004, u"Ceiling refused");
  expectBox(kCountFailed, kOk);
  calculate();
  recorder().clearFailures();

  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].prompt, kCountFailed);
  EXPECT_EQ(boxes()[0].style, 48u);
  EXPECT_EQ(boxes()[0].title, u"Quillmarsh Technologies");
  EXPECT_THAT(visibleSheetNames(), ElementsAre(u"Load Cases"));
  EXPECT_THAT(sheetNames(), ElementsAreArray(before));  // no output sheet, no copy of Master
}

INSTANTIATE_TEST_SUITE_P(Calculation, FailedSheetCount,
                         ::testing::Values(CountFault{"FirstRun", false},
                                           CountFault{"AfterAnEarlierRun", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calculation_test
