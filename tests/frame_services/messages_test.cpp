// The message styles and the message procedures: the box each shows (prompt,
// style, title) and what each answer does.
#include "services/messages.h"

#include "frame/entry_point.h"
#include "frame/procedure.h"
#include "services/services_state.h"
#include "services_workbook.h"

namespace services_test {
namespace {

namespace frame = torvane::frame;
using Names = std::vector<std::u16string>;
using Messages = ServicesWorkbook;

// This is the title that initialisation sets; before initialisation, boxes show an empty title.
constexpr char16_t kTitle[] = u"Quillmarsh Technologies";

std::u16string Title() {
  return std::u16string(frame::MessageTitle().view());
}

// Initialisation fills the eight style variants and the title. The expected numbers line up with
// the order of set, so StyleInfo is 64 and StyleInfoOkCancel is 65. ResetAllModuleState empties
// them all again.
TEST_F(Messages, InitialisationSetsTheStylesAndTitleAndAStopEmptiesThem) {
  EXPECT_EQ(Title(), u"");
  e0f61bj7af5w8();
  const frame::MessageStyleSet& styles = frame::MessageStyles();
  const std::vector<const Variant*> set = {&styles.StyleInfo,
                                           &styles.StyleExclamation,
                                           &styles.StyleCritical,
                                           &styles.StyleInfoOkCancel,
                                           &styles.StyleExclamationOkCancel,
                                           &styles.StyleCriticalOkCancel,
                                           &styles.StyleQuestionYesNoCancel,
                                           &styles.StyleQuestionYesNo};
  const std::vector<int> expected = {64, 48, 16, 65, 49, 17, 35, 36};
  for (std::size_t i = 0; i < set.size(); ++i)
    EXPECT_EQ(automation::LongOf(set[i]->get()), expected[i]) << i;
  EXPECT_EQ(Title(), kTitle);

  frame::ResetAllModuleState();
  EXPECT_EQ(Title(), u"");
  EXPECT_TRUE(styles.StyleInfo.isEmpty());
  EXPECT_TRUE(styles.StyleQuestionYesNo.isEmpty());
}

// Each preparer sets the title on its own, without prior initialisation. The reset between the two
// calls makes the second check prove this of f6cpyks1g4kmtio alone.
TEST_F(Messages, ThePreparersAreGuardedAndInitialise) {
  n8u849geknofew4();
  EXPECT_EQ(Title(), kTitle);
  frame::ResetAllModuleState();
  f6cpyks1g4kmtio();
  EXPECT_EQ(Title(), kTitle);
}

// The style is read from the argument when the box is shown: a Long 48 and the text "64" both
// become their numbers, and an empty Variant becomes 0. The title is whatever the module holds at
// that moment: empty before e0f61bj7af5w8, kTitle after.
TEST_F(Messages, ShowMessageReadsTheStyleWhenTheBoxIsShownUnderTheTitleOfTheMoment) {
  struct Case {
    Variant style;
    UINT shown;
  };
  const Case cases[] = {{LongArgument(48), 48}, {TextArgument(u"64"), 64}, {Variant(), 0}};
  Variant prompt = TextArgument(u"Hello");
  for (const Case& c : cases) {
    answer({IDOK});
    // The style is copied because the entry takes a non-const VARIANT pointer and cases is const.
    Variant style = c.style;
    d0m7fzr95k(prompt.address(), style.address());
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().style, c.shown);
    EXPECT_EQ(boxes().back().prompt, u"Hello");
    EXPECT_EQ(boxes().back().title, u"");  // no initialisation yet
  }
  e0f61bj7af5w8();
  answer({IDOK});
  Variant style = LongArgument(64);
  d0m7fzr95k(prompt.address(), style.address());
  EXPECT_EQ(boxes().back().title, kTitle);
  EXPECT_EQ(frame::MessageAnswer(), IDOK);
}

// Both notice entries set the caller's flag to 0 on OK and leave it at 1 on Cancel. Each run
// starts from a reset, so the title in the box shows that the notice initialised itself.
TEST_F(Messages, NoticesClearTheFlagOnOkOnly) {
  using Entry = void(TORVANE_STDCALL*)(VARIANT*, VARIANT*, std::int16_t*);
  for (Entry notice : {Entry{&n1hwzltg8yh618s}, Entry{&o2cxo23gol6n}}) {
    for (const auto& [reply, flagAfter] : {std::pair{IDOK, 0}, std::pair{IDCANCEL, 1}}) {
      frame::ResetAllModuleState();
      answer({reply});
      Variant prompt = TextArgument(u"Notice");
      Variant style = LongArgument(65);
      std::int16_t flag = 1;
      notice(prompt.address(), style.address(), &flag);
      EXPECT_EQ(flag, flagAfter);
      EXPECT_EQ(boxes().back().title, kTitle);  // the notices initialise first
      EXPECT_EQ(boxes().back().style, 65u);
    }
  }
}

// The style passed here is the library's own StyleInfo variable. The box shows 64, its initialised
// value, so the notice reads the style only after it has initialised.
TEST_F(Messages, ANoticeWithTheLibrarysOwnStyleVariableGetsItsInitialisedValue) {
  answer({IDOK});
  frame::MessageText() = TextArgument(u"Saved");
  std::int16_t& flag = torvane::frame::InputErrorFlag();
  flag = 1;
  frame::ProcedureEntry([&] {
    frame::ShowNoticeB(frame::MessageText().get(), frame::MessageStyles().StyleInfo.get(), flag);
  });
  EXPECT_EQ(boxes().back().style, 64u);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(frame::MessageAnswer(), IDOK);
}

// A text style that is not a number keeps the second box from being shown. The notice then decides
// on the MessageAnswer left by the earlier box, here OK, so the flag still drops to 0.
TEST_F(Messages, ABoxThatCannotBeShownLeavesThePreviousAnswerToDecide) {
  answer({IDOK});
  Variant prompt = TextArgument(u"First");
  Variant style = LongArgument(64);
  d0m7fzr95k(prompt.address(), style.address());

  Variant badStyle = TextArgument(u"not a number");
  std::int16_t flag = 1;
  o2cxo23gol6n(prompt.address(), badStyle.address(), &flag);
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_EQ(flag, 0);  // decided on the earlier OK
}

// Close mode 1 passes with no box and leaves cancel as it was, though the title is still
// initialised. Close mode 0 shows the notice in style 64, sets cancel to -1 and clears
// InputErrorFlag.
TEST_F(Messages, GuardFormCloseRefusesOnlyTheFormsOwnCloseControl) {
  std::int16_t cancel = 0;
  std::int16_t closeMode = 1;
  k2quka3v4nafhk2(&cancel, &closeMode);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(Title(), kTitle);

  torvane::frame::InputErrorFlag() = 1;
  closeMode = 0;
  answer({IDOK});
  k2quka3v4nafhk2(&cancel, &closeMode);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].prompt, u"Use the workbook close button to exit, not this control.");
  EXPECT_EQ(boxes()[0].style, 64u);
  EXPECT_EQ(cancel, -1);
  EXPECT_EQ(torvane::frame::InputErrorFlag(), 0);
}

TEST_F(Messages, ConfirmThenShowFormChoosesTheFormByAnswerAndFlag) {
  struct Case {
    int reply;
    std::int16_t flagBefore;
    std::int16_t flagAfter;
    bool secondShown;
  };
  // Each row traces one path. OK with flag 0 shows the second form and keeps the flag. OK with
  // flag 2 shows the first form instead. Cancel turns flag 0 into 3 and shows the first form. In
  // every case only Torvane stays visible.
  const Case cases[] = {{IDOK, 0, 0, true}, {IDOK, 2, 2, false}, {IDCANCEL, 0, 3, false}};
  Ref<excel::UserForm> first = newProjectInfoForm();
  Ref<excel::UserForm> second = loadOtherForm(u"fmOther");
  for (const Case& c : cases) {
    answer({c.reply});
    first->hide();
    second->hide();
    Variant prompt = TextArgument(u"Go on?");
    Variant style = LongArgument(65);
    Variant firstName = TextArgument(u"fmProInf");
    Variant secondName = TextArgument(u"fmOther");
    std::int16_t flag = c.flagBefore;
    b8puqot7fmhwq(prompt.address(), style.address(), &flag, firstName.address(),
                  secondName.address());
    EXPECT_EQ(flag, c.flagAfter);
    EXPECT_EQ(second->visible(), c.secondShown);
    EXPECT_EQ(first->visible(), !c.secondShown);
    EXPECT_EQ(visibleSheets(), Names{u"Torvane"});
  }
}

// Each entry moves the focus to its button on OK only; Cancel leaves it on txtMemDes, where every
// pass puts it first. Two of the three entries share cmdNex.
TEST_F(Messages, FocusMessagesMoveTheFocusToTheirButtonOnOk) {
  using Entry = void(TORVANE_STDCALL*)(IDispatch**, VARIANT*, VARIANT*);
  struct Case {
    Entry entry;
    std::u16string button;
  };
  const Case cases[] = {
      {&w5hgogxhn1, u"cmdDef"}, {&g7m6dca2qmgp513, u"cmdNex"}, {&f7el8kvr0q, u"cmdNex"}};
  Ref<excel::UserForm> form = newProjectInfoForm();
  form->show();
  IDispatch* reference = form.get();
  Variant prompt = TextArgument(u"Check the form");
  Variant style = LongArgument(65);
  for (const Case& c : cases) {
    CallMethod(form->control(u"txtMemDes"), u"SetFocus");
    answer({IDCANCEL});
    c.entry(&reference, prompt.address(), style.address());
    EXPECT_FALSE(form->control(c.button)->hasFocus());
    answer({IDOK});
    c.entry(&reference, prompt.address(), style.address());
    EXPECT_TRUE(form->control(c.button)->hasFocus()) << automation::Narrow(c.button);
  }
}

// Cancel leaves Torvane active. OK activates the named sheet and selects A2, which the selection
// reports as row 2, column 1.
TEST_F(Messages, ShowMessageThenGoToSheetActivatesTheSheetAndSelectsA2OnOk) {
  Variant name = TextArgument(u"Master");
  Variant prompt = TextArgument(u"See the master");
  Variant style = LongArgument(65);
  answer({IDCANCEL});
  x6d28wnrxumpdp(name.address(), prompt.address(), style.address());
  EXPECT_EQ(book->activeSheet()->name(), u"Torvane");

  answer({IDOK});
  x6d28wnrxumpdp(name.address(), prompt.address(), style.address());
  EXPECT_EQ(book->activeSheet()->name(), u"Master");
  const excel::CellArea& selected = sheet(u"Master").selection();
  EXPECT_EQ(selected.top, 2);
  EXPECT_EQ(selected.left, 1);
}

// Runs `procedure` as a statement of a resume-next procedure, followed by a
// statement that records that it ran: false when all code was stopped.
template <class Procedure>
bool CallerGoesOn(Procedure&& procedure) {
  // Because caller resumes next, an error raised in procedure still lets the second step run. Only
  // a stop of all code keeps wentOn false.
  bool wentOn = false;
  frame::ProcedureEntry([&] {
    frame::Procedure caller;
    caller.resumeNext();
    caller.step(procedure);
    caller.step([&] { wentOn = true; });
  });
  return wentOn;
}

// OK lets the caller go on. Cancel stops all code: Load Cases becomes the only visible and active
// sheet with cmdCal focused, and the shown form is hidden. The reset also empties the title and
// sets MessageAnswer back to 0.
TEST_F(Messages, ConfirmOrEndAtLoadCasesStopsAllCodeAtLoadCasesOnCancel) {
  e0f61bj7af5w8();
  const Variant prompt = TextArgument(u"Proceed?");
  answer({IDOK});
  EXPECT_TRUE(CallerGoesOn([&] {
    frame::ConfirmOrEndAtLoadCases(prompt.get(), frame::MessageStyles().StyleInfoOkCancel.get());
  }));

  Ref<excel::UserForm> form = newProjectInfoForm();
  form->show();
  answer({IDCANCEL});
  EXPECT_FALSE(CallerGoesOn([&] {
    frame::ConfirmOrEndAtLoadCases(prompt.get(), frame::MessageStyles().StyleInfoOkCancel.get());
  }));
  EXPECT_EQ(visibleSheets(), Names{u"Load Cases"});
  EXPECT_EQ(book->activeSheet()->name(), u"Load Cases");
  EXPECT_TRUE(sheet(u"Load Cases").control(u"cmdCal")->hasFocus());
  EXPECT_FALSE(form->visible());
  EXPECT_EQ(Title(), u"");  // every module-level variable was reset
  EXPECT_EQ(frame::MessageAnswer(), 0);
}

// OK leaves the book open. When Close fails with error 1004, the failure is an error inside the
// caller's resume-next procedure, so the caller goes on and no stop follows. With the failure
// cleared, Cancel closes the book and stops all code.
TEST_F(Messages, ConfirmOrEndClosesTheWorkbookAndStopsAllCodeOnCancel) {
  app->flags().displayAlerts = false;
  const Variant prompt = TextArgument(u"Close?");
  const Variant style = LongArgument(65);
  answer({IDOK});
  EXPECT_TRUE(CallerGoesOn([&] { frame::ConfirmOrEnd(prompt.get(), style.get()); }));
  EXPECT_FALSE(book->closed());

  // A close that fails is an error of the procedure: no stop follows.
  app->recorder().failMember(u"Workbook", u"", u"Close", 1004, u"refused");
  answer({IDCANCEL});
  EXPECT_TRUE(CallerGoesOn([&] { frame::ConfirmOrEnd(prompt.get(), style.get()); }));
  app->recorder().clearFailures();

  answer({IDCANCEL});
  EXPECT_FALSE(CallerGoesOn([&] { frame::ConfirmOrEnd(prompt.get(), style.get()); }));
  EXPECT_TRUE(book->closed());
}

// Unlike ConfirmOrEnd, a Cancel here closes the book without a stop, so the caller's next
// statement still runs.
TEST_F(Messages, ConfirmOrCloseWorkbookClosesOnCancelAndTheCallerGoesOn) {
  app->flags().displayAlerts = false;
  Variant prompt = TextArgument(u"Close?");
  Variant style = LongArgument(65);
  answer({IDOK});
  i5t1veigfb8lu(prompt.address(), style.address());
  EXPECT_FALSE(book->closed());
  answer({IDCANCEL});
  EXPECT_TRUE(CallerGoesOn([&] { frame::ConfirmOrCloseWorkbook(prompt.get(), style.get()); }));
  EXPECT_TRUE(book->closed());
}

TEST_F(Messages, AskYesNoHandsBackItsAnswerMarker) {
  struct Case {
    std::int32_t style;
    int reply;
    std::u16string marker;
  };
  // Yes gives the marker EEE. No and Cancel both give ECE, whether the style is 36 or 35, and the
  // box shows the style unchanged.
  const Case cases[] = {{36, IDYES, u"EEE"}, {36, IDNO, u"ECE"}, {35, IDCANCEL, u"ECE"}};
  for (const Case& c : cases) {
    answer({c.reply});
    Variant prompt = TextArgument(u"Keep the data?");
    Variant style = LongArgument(c.style);
    // The answer goes back through a VT_BYREF|VT_BSTR variant that points at the caller's BSTR,
    // which the entry replaces. The test frees whatever string is there afterwards.
    BSTR callersAnswer = SysAllocString(u"none");
    VARIANT byReference = automation::MakeEmpty();
    byReference.vt = VT_BYREF | VT_BSTR;
    byReference.pbstrVal = &callersAnswer;
    n3x52cpetlzj(prompt.address(), style.address(), &byReference);
    EXPECT_EQ(automation::View(callersAnswer), c.marker);
    EXPECT_EQ(boxes().back().style, static_cast<UINT>(c.style));
    SysFreeString(callersAnswer);
  }
}

}  // namespace
}  // namespace services_test
