/*
 * Builds the guide-page texts the tests compare against, and implements the fixture that gives
 * each test a freshly bound host workbook played by a scripted user. SetUp, through startAfresh,
 * drops any earlier workbook and the record of shown message boxes, then makes and binds a new
 * workbook. openAnswering queues the answers for the three boxes that opening raises, then opens.
 * The other helpers read or write host state through the workbook's application, sheets and
 * command bars. TearDown fails the test if the scripted user noted a problem.
 */
#include "startup_host.h"

#include "platform/excel/cells.h"
#include "support/host_calls.h"

namespace startup_test {

namespace {

// Lays out a page: the title, three CR LF pairs, then each item behind a U+2022 bullet, with two
// CR LF pairs between items. A closing line, if given, follows a single CR LF. For example, "T"
// with items "a" and "b" and no closing gives "T\r\n\r\n\r\n•a\r\n\r\n•b".
std::u16string Page(std::u16string title, const std::vector<std::u16string>& items,
                    const std::u16string& closing) {
  std::u16string page = title + u"\r\n\r\n\r\n";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) page += u"\r\n\r\n";
    page += u"\u2022" + items[i];
  }
  if (!closing.empty()) page += u"\r\n" + closing;
  return page;
}

}  // namespace

// Indented by 33 spaces. Its closing is empty, so the page ends on its last item with no trailing
// line break.
std::u16string ExpectedUserGuidePage() {
  return Page(
      std::u16string(33, u' ') + u"-: USER GUIDE :- ",
      {
          u" This automated template operates on code and necessitates enabling macros.",
          u" Yellow fields are for user input, while green ones indicate calculated values.",
          u" Use the 'Previous' and 'Next' buttons to navigate the input sheets.",
          u" Clicking the 'Default' button fills all input boxes with default values. It's "
          u"recommended to start with this, but default input is for guidance only.",
          u" Clicking the 'Clear' button will reset all input fields on that sheet.",
          u" The 'Set these values as default' button allows the user to overwrite the input "
          u"sheet's default values with the current data.",
          u" The 'Restore factory settings' button populates the input sheet with the original "
          u"default values provided by the software.",
          u" Right clicks on sheet tabs have been disabled.",
          u" Guidance for each input sheet is accessible through the 'I need help' button.",
      },
      u"");
}

// Indented by 28 spaces. Its closing sentence follows the last item after one line break.
std::u16string ExpectedIntroductionPage() {
  return Page(std::u16string(28, u' ') + u"-: TORVANE :- ",
              {
                  u" This application allows users to acquire pre-configured load combinations "
                  u"aligned with various prominent design codes for both steel and reinforced "
                  u"concrete (RCC).",
                  u" It has the capacity to manage seven active primary load cases concurrently.",
                  u" With just a click of the mouse, you can generate up to 500 load combinations "
                  u"for serviceability or stress design criteria.",
                  u" The generated load combination strings can be employed by other software "
                  u"utilized for the analysis and design of structures.",
              },
              u" The tabulated summary of load combination strings is highly accessible for "
              u"understanding, reviewing, revising, and maintaining.");
}

void StartupHost::SetUp() {
  startAfresh();
}

void StartupHost::startAfresh() {
  // The old workbook is destroyed before the box record is cleared, so boxes raised while it shuts
  // down are not counted for the new one.
  workbook_.reset();
  windows::ClearShownMessageBoxes();
  workbook_ = std::make_unique<host_workbook::HostWorkbook>();
  app().setUser(&user_);
  user_.takeMessageBoxes();
  // On failure, ASSERT_EQ returns only from this helper, not from its caller.
  ASSERT_EQ(workbook_->bind(), 1);
}

void StartupHost::TearDown() {
  // The scripted user's problems are checked while the workbook still exists. The workbook is
  // released after the check.
  EXPECT_THAT(user_.problems(), ::testing::IsEmpty());
  workbook_.reset();
}

void StartupHost::openAnswering(int answer) {
  // The answers are queued before open() because the boxes appear during it. The question's answer
  // passes through unchanged, so tests can give kYes, kNo or an unusual code such as 0.
  user_.answerMessageBox(u"-: USER GUIDE :-", kOk)
      .answerMessageBox(u"-: TORVANE :-", kOk)
      .answerMessageBox(kQuestion, answer);
  workbook_->open();
}

std::vector<std::u16string> StartupHost::visibleSheetNames() {
  std::vector<std::u16string> names;
  for (const auto& sheet : book().sheets())
    if (sheet->visibility() == excel::SheetVisibility::Visible) names.push_back(sheet->name());
  return names;
}

std::u16string StartupHost::cellText(std::u16string_view sheetName, std::int32_t row,
                                     std::int32_t column) {
  return automation::TextOf(sheet(sheetName).value(row, column).get());
}

void StartupHost::setCell(std::u16string_view sheetName, std::int32_t row, std::int32_t column,
                          std::u16string text) {
  workbook_->typeIntoCell(sheetName, row, column, std::move(text));
}

std::vector<std::string> StartupHost::filledCells(std::u16string_view sheetName,
                                                  std::int32_t lastRow, std::int32_t lastColumn) {
  std::vector<std::string> filled;
  // Scans row by row, so addresses come out in row order. For example, a filled AY1 (row 1, column
  // 51) is listed before A101.
  for (std::int32_t row = 1; row <= lastRow; ++row)
    for (std::int32_t column = 1; column <= lastColumn; ++column)
      if (!cellText(sheetName, row, column).empty())
        filled.push_back(automation::Narrow(excel::ColumnLetters(column)) + std::to_string(row));
  return filled;
}

void StartupHost::setCommandBarEnabled(std::u16string_view bar, bool enabled) {
  using namespace excel::testing;
  // Goes through the automation Get and Put calls on CommandBars, Item and Enabled, rather than
  // writing the application's state directly.
  const Held bars = Object(Get(&app(), u"CommandBars"));
  const Held item = Object(Get(bars, u"Item", {Text(bar)}));
  Put(item, u"Enabled", Boolean(enabled));
}

void StartupHost::setFourFlags(bool value) {
  excel::ApplicationFlags& flags = app().flags();
  flags.screenUpdating = flags.displayAlerts = flags.enableEvents = flags.interactive = value;
}

bool StartupHost::fourFlagsOn() {
  const excel::ApplicationFlags& flags = app().flags();
  // True only when all four flags are on; any single one off gives false.
  return flags.screenUpdating && flags.displayAlerts && flags.enableEvents && flags.interactive;
}

}  // namespace startup_test
