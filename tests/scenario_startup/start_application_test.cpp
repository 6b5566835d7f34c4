// Opening the workbook: the lock-down, the guide pages, the keep-or-reset
// question with its two roads, the lists, and how the start-up ends early.
#include "startup_host.h"

namespace startup_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Names = std::vector<std::u16string>;
using StartApplication = StartupHost;

// Counts the entries in a control's list on a worksheet. The tests use it on the two Load Cases
// combo boxes, where a count of 0 shows that no run filled them.
std::size_t ListLength(excel::Worksheet& sheet, std::u16string_view control) {
  return sheet.control(control)->listItems().size();
}

// Answering No shows exactly three boxes: the two guide pages, then the question. The sizes 914
// and 682 pin the character counts of the pages on their own, so a stray space or line break fails
// here even if the fixture's page builders change together with the pages.
TEST_F(StartApplication, ShowsThePagesAndTheQuestionInOrderWithTheirStylesAndTitle) {
  openAnswering(kNo);
  ASSERT_EQ(boxes().size(), 3u);
  EXPECT_EQ(boxes()[0].prompt, ExpectedUserGuidePage());
  EXPECT_EQ(boxes()[0].prompt.size(), 914u);
  EXPECT_EQ(boxes()[1].prompt, ExpectedIntroductionPage());
  EXPECT_EQ(boxes()[1].prompt.size(), 682u);
  EXPECT_EQ(boxes()[2].prompt, kQuestion);
  // The two pages share one style and the question has its own. All three carry the same title.
  const UINT styles[] = {65, 65, 36};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(boxes()[i].style, styles[i]) << i;
    EXPECT_EQ(boxes()[i].title, kTitle) << i;
  }
}

// The No road ends with the lock-down still in place. Alerts and screen updating stay off, and the
// ribbon macro ran exactly once.
TEST_F(StartApplication, LocksTheHostDownInFullScreenAndLeavesAlertsAndScreenUpdatingOff) {
  openAnswering(kNo);
  const excel::ApplicationFlags& flags = app().flags();
  EXPECT_FALSE(flags.displayAlerts);
  EXPECT_FALSE(flags.screenUpdating);
  EXPECT_TRUE(flags.displayFullScreen);
  EXPECT_EQ(flags.windowState, excel::kWindowMaximized);
  EXPECT_FALSE(flags.displayHeadings);
  EXPECT_FALSE(barEnabled(u"Ply"));
  EXPECT_FALSE(barEnabled(u"Control Toolbox"));
  EXPECT_TRUE(barEnabled(u"Workbook tabs"));
  EXPECT_THAT(macros(), ElementsAre(u"SHOW.TOOLBAR(\"Ribbon\", blnCompile)"));
  // The window state goes to the host as a 32-bit integer.
  const auto states = recorder().callsOf(u"WindowState");
  // Exactly one WindowState put is recorded. It has one argument, and that argument's variant type
  // must be VT_I4 rather than any other integer type.
  ASSERT_EQ(states.size(), 1u);
  ASSERT_EQ(states[0]->arguments.size(), 1u);
  EXPECT_EQ(states[0]->arguments[0].type, VT_I4);
}

// Sets up two extra sheets, Out_Sheet1 (a copy of Master) and Outline, plus FormData cells inside
// and just outside a block. This shows what starting afresh deletes and clears.
TEST_F(StartApplication, NoStartsAfreshWithTheFormOverTheHomeSheet) {
  book().copySheet(sheet(u"Master"), nullptr, &sheet(u"Load Cases"));
  book().renameSheet(*book().sheet(u"Master (2)"), u"Out_Sheet1");
  book().addSheet(u"Outline");
  // These four cells lie within rows 1 to 100 and columns 1 to 50, and all are cleared. A101 and
  // AY1 (column 51) sit just past that block and survive. The logo path at column 100 also
  // survives, but filledCells(…, 101, 51) does not reach it, so it is checked on its own.
  for (const auto& [row, column] : {std::pair{1, 1}, {43, 1}, {100, 50}, {7, 15}})
    setCell(u"FormData", row, column, u"kept before");
  setCell(u"FormData", 1, 100, u"C:\\logos\\logo.png");  // CV1
  setCell(u"FormData", 101, 1, u"below");
  setCell(u"FormData", 1, 51, u"beside");
  // The form as the workbook makes it, with a combo box whose list is filled.
  workbook().setEventObserver([&](std::u16string_view event) {
    if (event == u"FormInitialize")
      workbook()
          .projectInfoForm()
          ->addControl(excel::ControlType::ComboBox, u"cmbUnits")
          ->addItem(u"kN");
  });

  openAnswering(kNo);
  workbook().setEventObserver({});

  for (const auto& name : {u"Out_Sheet1", u"Outline"}) EXPECT_EQ(book().sheet(name), nullptr);
  EXPECT_THAT(filledCells(u"FormData", 101, 51), ElementsAre("AY1", "A101"));
  EXPECT_EQ(cellText(u"FormData", 1, 100), u"C:\\logos\\logo.png");
  // Only Torvane stays visible, and the form is shown over it.
  EXPECT_THAT(visibleSheetNames(), ElementsAre(u"Torvane"));
  excel::UserForm* form = workbook().projectInfoForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->visible());
  std::vector<excel::Control*> controls;
  form->controls().collect(controls, true);
  for (const excel::Control* control : controls) {
    if (control->type() == excel::ControlType::TextBox) {
      EXPECT_EQ(control->text(), u"") << automation::Narrow(control->name());
    }
    if (control->type() == excel::ControlType::CheckBox) {
      EXPECT_FALSE(control->checked()) << automation::Narrow(control->name());
    }
  }
  EXPECT_THAT(form->control(u"cmbUnits")->listItems(), IsEmpty());
  // On the No road the two lists get 15 and 5 entries, the same as on the Yes road.
  EXPECT_EQ(ListLength(sheet(u"Load Cases"), u"cmbDesCod"), 15u);
  EXPECT_EQ(ListLength(sheet(u"Load Cases"), u"cmbComCha"), 5u);
}

// On Yes the form is loaded from FormData but not shown. Row 2 column 1 reaches txtCliNam and row
// 10 column 1 reaches txtMemDes. Load Cases becomes the only visible sheet, active, with the
// one-cell area A3 selected.
TEST_F(StartApplication, YesRestoresTheFormAndShowsLoadCasesAloneWithA3Selected) {
  setCell(u"FormData", 2, 1, u"Stored client");
  setCell(u"FormData", 10, 1, u"Beam B1");
  openAnswering(kYes);
  EXPECT_THAT(visibleSheetNames(), ElementsAre(u"Load Cases"));
  EXPECT_EQ(book().activeSheet(), &sheet(u"Load Cases"));
  EXPECT_EQ(sheet(u"Load Cases").selection(), (excel::CellArea{3, 1, 3, 1}));
  excel::UserForm* form = workbook().projectInfoForm();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->visible());
  EXPECT_EQ(form->control(u"txtCliNam")->text(), u"Stored client");
  EXPECT_EQ(form->control(u"txtMemDes")->text(), u"Beam B1");
  EXPECT_EQ(ListLength(sheet(u"Load Cases"), u"cmbDesCod"), 15u);
  EXPECT_EQ(ListLength(sheet(u"Load Cases"), u"cmbComCha"), 5u);
}

// Only the user's own No starts afresh: a question box that could not be shown
// (MessageBox answers 0) deletes no output sheet and keeps "FormData".
TEST_F(StartApplication, AQuestionThatGetsNoAnswerKeepsTheDataLastSaved) {
  book().copySheet(sheet(u"Master"), nullptr, &sheet(u"Load Cases"));
  book().renameSheet(*book().sheet(u"Master (2)"), u"Out_Sheet1");
  setCell(u"FormData", 2, 1, u"Stored client");
  constexpr int kNotShown = 0;
  openAnswering(kNotShown);
  EXPECT_NE(book().sheet(u"Out_Sheet1"), nullptr);
  EXPECT_EQ(cellText(u"FormData", 2, 1), u"Stored client");
  // The form is loaded from the kept data, as on the Yes road.
  ASSERT_NE(workbook().projectInfoForm(), nullptr);
  EXPECT_EQ(workbook().projectInfoForm()->control(u"txtCliNam")->text(), u"Stored client");
}

// A run appends to the lists without clearing them first. So two Yes runs on one workbook give 30
// and 10 entries, twice the 15 and 5 of a single run.
TEST_F(StartApplication, ASecondRunAppendsTheListsAgain) {
  openAnswering(kYes);
  openAnswering(kYes);
  EXPECT_EQ(ListLength(sheet(u"Load Cases"), u"cmbDesCod"), 30u);
  EXPECT_EQ(ListLength(sheet(u"Load Cases"), u"cmbComCha"), 10u);
}

// Cancel closes the workbook; its before-close event gives the interface back
// (so the host asks whether to save) and stores nothing, since no form is held.
// The start-up ends there, also when the user keeps the workbook open at the
// host's prompt.
class CancelOnAPage : public StartupHost {
 protected:
  // Scripts the boxes up to the cancelled page. With page 1 the second page never appears, so it
  // gets no answer. The save prompt gets answerToSavePrompt.
  void cancelOnPage(int page, int answerToSavePrompt = kNo) {
    setCell(u"FormData", 2, 1, u"stored client");
    user().answerMessageBox(u"-: USER GUIDE :-", page == 1 ? kCancel : kOk);
    if (page == 2) user().answerMessageBox(u"-: TORVANE :-", kCancel);
    user().answerPrompt(kSaveChangesPrompt, answerToSavePrompt);

    workbook().open();

    // The workbook ends closed for every save answer except Cancel. Either way the start-up stops:
    // the box count equals the page number.
    EXPECT_EQ(book().closed(), answerToSavePrompt != kCancel);
    EXPECT_EQ(boxes().size(), static_cast<std::size_t>(page));
    EXPECT_EQ(workbook().projectInfoForm(), nullptr);
    // In FormData's 200 by 15 block only A2 holds text, the value this helper typed. So the
    // before-close restore stored nothing there.
    EXPECT_THAT(filledCells(u"FormData", 200, 15), ElementsAre("A2"));
    EXPECT_EQ(ListLength(sheet(u"Load Cases"), u"cmbDesCod"), 0u);
    EXPECT_TRUE(barEnabled(u"Ply"));  // given back by the before-close event
  }
};

TEST_F(CancelOnAPage, TheUserGuideClosesTheWorkbookAndNothingAfterRuns) {
  cancelOnPage(1);
}

TEST_F(CancelOnAPage, TheIntroductionClosesTheWorkbookAndNothingAfterRuns) {
  cancelOnPage(2);
}

// When Cancel refuses the close, the workbook stays open, yet no question, form or list follows.
TEST_F(CancelOnAPage, TheIntroductionEndsTheStartUpAlsoWhenTheCloseIsRefused) {
  cancelOnPage(2, kCancel);
}

// Here there is no active window and the Ply bar is missing. The lock's failing steps are passed
// over: Control Toolbox is still disabled and the ribbon macro still runs once. The start-up then
// goes on to full screen, all three boxes and the Yes road's single visible sheet.
TEST_F(StartApplication, TheLockStepsSkipWhatFailsAndTheStartUpGoesOn) {
  app().flags().hasWindow = false;
  recorder().failMember(u"CommandBar", u"Ply", u"Enabled", 5, u"no such bar");
  openAnswering(kYes);
  EXPECT_FALSE(barEnabled(u"Control Toolbox"));
  EXPECT_EQ(macros().size(), 1u);
  EXPECT_TRUE(app().flags().displayFullScreen);
  EXPECT_EQ(boxes().size(), 3u);
  EXPECT_THAT(visibleSheetNames(), ElementsAre(u"Load Cases"));
}

// From the full-screen step on, the first failure ends the start-up silently.
TEST_F(StartApplication, FailingFullScreenEndsTheStartUpWithTheLockInPlace) {
  // A refused DisplayFullScreen put stops everything before any box appears. The bars and headings
  // are already locked, but all three sheets stay visible, and no form or list is made. No
  // WindowState put is recorded, so the full-screen step comes before the window state.
  recorder().failMember(u"Application", u"", u"DisplayFullScreen", 1004, u"refused");
  workbook().open();
  EXPECT_THAT(boxes(), IsEmpty());
  EXPECT_FALSE(barEnabled(u"Ply"));
  EXPECT_FALSE(app().flags().displayHeadings);
  EXPECT_THAT(visibleSheetNames(), ElementsAre(u"Torvane", u"Load Cases", u"LOAD COMB"));
  EXPECT_EQ(workbook().projectInfoForm(), nullptr);
  EXPECT_EQ(ListLength(sheet(u"Load Cases"), u"cmbDesCod"), 0u);
  EXPECT_THAT(recorder().callsOf(u"WindowState"), IsEmpty());
}

TEST_F(StartApplication, AMissingFormDataSheetOnNoLeavesTheFormUnshownAndTheListsEmpty) {
  // Every Range call on FormData fails. The No road still shows all three boxes and creates the
  // form, but the form stays hidden and the lists stay empty.
  recorder().failMember(u"Worksheet", u"FormData", u"Range", 1004, u"refused");
  openAnswering(kNo);
  EXPECT_EQ(boxes().size(), 3u);
  const excel::UserForm* form = workbook().projectInfoForm();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->visible());
  EXPECT_EQ(ListLength(sheet(u"Load Cases"), u"cmbDesCod"), 0u);
}

}  // namespace
}  // namespace startup_test
