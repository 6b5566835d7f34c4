// The lock and restore of the host's interface through their entry points and
// the workbook's events: what each writes, what stops it, the reset of the
// project data and the calls that nest inside a reset.
#include "startup_host.h"

namespace startup_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lock = StartupHost;
using Restore = StartupHost;

constexpr char16_t kLockMacro[] = u"SHOW.TOOLBAR(\"Ribbon\", blnCompile)";
constexpr char16_t kRestoreMacro[] = u"SHOW.TOOLBAR(\"Ribbon\", True)";

TEST_F(Lock, RunsWhenTheWorkbookItselfIsActivatedNeverOnASheetActivation) {
  book().activateSheet(sheet(u"Load Cases"));
  EXPECT_TRUE(barEnabled(u"Ply"));
  app().addWorkbook(u"Other.xlsx");
  book().activate();
  EXPECT_FALSE(barEnabled(u"Ply"));
  EXPECT_FALSE(barEnabled(u"Control Toolbox"));
  EXPECT_TRUE(barEnabled(u"Workbook tabs"));
  EXPECT_THAT(macros(), ElementsAre(kLockMacro));
  EXPECT_FALSE(app().flags().displayHeadings);
  EXPECT_TRUE(app().flags().screenUpdating);
}

TEST_F(Lock, DoesNothingInCutOrCopyMode) {
  for (const std::int32_t mode : {1, 2}) {
    app().flags().cutCopyMode = mode;
    app().flags().screenUpdating = false;
    lock();
    EXPECT_TRUE(barEnabled(u"Ply")) << mode;
    EXPECT_FALSE(app().flags().screenUpdating) << mode;
  }
  EXPECT_THAT(macros(), IsEmpty());
  EXPECT_TRUE(app().flags().displayHeadings);
}

TEST_F(Lock, WithoutAnActiveWindowLocksTheRestAndSwitchesScreenUpdatingOn) {
  app().flags().hasWindow = false;
  app().flags().screenUpdating = false;
  lock();
  EXPECT_FALSE(barEnabled(u"Ply"));
  EXPECT_FALSE(barEnabled(u"Control Toolbox"));
  EXPECT_THAT(macros(), ElementsAre(kLockMacro));
  EXPECT_TRUE(app().flags().displayHeadings);
  EXPECT_TRUE(app().flags().screenUpdating);
}

TEST_F(Lock, AMissingPlyBarEndsTheLockWithScreenUpdatingOn) {
  recorder().failMember(u"CommandBar", u"Ply", u"Enabled", 5, u"no such bar");
  app().flags().screenUpdating = false;
  lock();
  EXPECT_TRUE(barEnabled(u"Control Toolbox"));
  EXPECT_THAT(macros(), IsEmpty());
  EXPECT_TRUE(app().flags().displayHeadings);
  EXPECT_TRUE(app().flags().screenUpdating);
}

TEST_F(Restore, WithoutResetGivesEverythingBackButFullScreenAndTheWindowState) {
  const std::function<void()> restores[] = {[&] { restoreOnly(); }, [&] { restore(0); }};
  for (const auto& giveBack : restores) {
    openAnswering(kNo);
    setCommandBarEnabled(u"Workbook tabs", false);
    setFourFlags(false);
    setCell(u"FormData", 44, 1, u"stored");
    giveBack();
    for (const auto& bar : {u"Ply", u"Workbook tabs", u"Control Toolbox"})
      EXPECT_TRUE(barEnabled(bar)) << automation::Narrow(bar);
    EXPECT_EQ(macros().back(), kRestoreMacro);
    EXPECT_TRUE(app().flags().displayHeadings);
    EXPECT_TRUE(fourFlagsOn());
    EXPECT_TRUE(app().flags().displayFullScreen);
    EXPECT_EQ(app().flags().windowState, excel::kWindowMaximized);
    EXPECT_EQ(cellText(u"FormData", 44, 1), u"stored");
    ASSERT_NE(workbook().projectInfoForm(), nullptr);
    EXPECT_TRUE(workbook().projectInfoForm()->visible());
  }
}

TEST_F(Restore, WithResetStoresTheFormAfreshAndUnloadsTheForms) {
  const std::function<void()> resets[] = {[&] { restoreAndReset(); }, [&] { restore(-1); }};
  for (const auto& reset : resets) {
    openAnswering(kYes);
    for (const auto& [row, column] : {std::pair{2, 1}, {44, 1}, {200, 15}, {3, 2}})
      setCell(u"FormData", row, column, u"old");
    setCell(u"FormData", 201, 1, u"below");
    setCell(u"FormData", 1, 16, u"beside");
    setCell(u"FormData", 1, 100, u"C:\\logos\\logo.png");
    workbook().projectInfoForm()->control(u"txtCliNam")->setText(u"Fresh client");
    reset();
    EXPECT_EQ(cellText(u"FormData", 2, 1), u"Fresh client");
    EXPECT_EQ(cellText(u"FormData", 1, 1), u"False");  // the skip flag
    for (const auto& [row, column] : {std::pair{44, 1}, {200, 15}, {3, 2}})
      EXPECT_EQ(cellText(u"FormData", row, column), u"") << row << "," << column;
    EXPECT_EQ(cellText(u"FormData", 201, 1), u"below");
    EXPECT_EQ(cellText(u"FormData", 1, 16), u"beside");
    EXPECT_EQ(cellText(u"FormData", 1, 100), u"C:\\logos\\logo.png");
    EXPECT_THAT(book().loadedForms(), IsEmpty());
    EXPECT_TRUE(fourFlagsOn());
    lock();  // the reset is over: the lock works again
    EXPECT_FALSE(barEnabled(u"Ply"));
  }
}

TEST_F(Restore, AResetWhoseFirstBarFailsResetsNothingAndStillSwitchesTheFlagsOn) {
  openAnswering(kYes);
  setCell(u"FormData", 44, 1, u"stored");
  setFourFlags(false);
  recorder().failMember(u"CommandBar", u"Ply", u"Enabled", 5, u"no such bar");
  restoreAndReset();
  recorder().clearFailures();
  EXPECT_FALSE(barEnabled(u"Control Toolbox"));
  EXPECT_THAT(macros(), ElementsAre(kLockMacro));
  EXPECT_TRUE(fourFlagsOn());
  EXPECT_EQ(cellText(u"FormData", 44, 1), u"stored");
  EXPECT_NE(workbook().projectInfoForm(), nullptr);
  lock();
  EXPECT_FALSE(barEnabled(u"Ply"));
}

// Without the reset too, a restore that fails part-way skips the rest of its
// first part but still runs its final part: the four flags end up on.
TEST_F(Restore, WithoutResetAFailurePartWayStillSwitchesTheFlagsOn) {
  const std::function<void()> restores[] = {[&] { restoreOnly(); }, [&] { restore(0); }};
  for (const auto& giveBack : restores) {
    openAnswering(kNo);
    setFourFlags(false);
    const std::size_t macrosBefore = macros().size();
    recorder().failMember(u"CommandBar", u"Control Toolbox", u"Enabled", 5, u"no such bar");
    giveBack();
    recorder().clearFailures();
    EXPECT_TRUE(barEnabled(u"Ply"));
    EXPECT_TRUE(barEnabled(u"Workbook tabs"));
    EXPECT_FALSE(barEnabled(u"Control Toolbox"));
    EXPECT_EQ(macros().size(), macrosBefore);  // the ribbon macro not run
    EXPECT_FALSE(app().flags().displayHeadings);
    EXPECT_TRUE(fourFlagsOn());
  }
}

// The store skips an item whose box cannot be read; the reset must not have
// emptied that item before, or the user's last stored value is lost.
TEST_F(Restore, AResetThatCannotReadABoxKeepsThatItemAsLastStored) {
  setCell(u"FormData", 2, 1, u"Stored client");
  openAnswering(kYes);
  setCell(u"FormData", 44, 1, u"old");
  recorder().failMember(u"", u"", u"txtCliNam", 438, u"No such control");
  restoreAndReset();
  recorder().clearFailures();
  EXPECT_EQ(cellText(u"FormData", 2, 1), u"Stored client");
  EXPECT_EQ(cellText(u"FormData", 1, 1), u"False");  // the other items stored afresh
  EXPECT_EQ(cellText(u"FormData", 44, 1), u"");
  EXPECT_THAT(book().loadedForms(), IsEmpty());
}

TEST_F(Restore, ASecondResetAfterTheFormsWereUnloadedKeepsTheStoredValues) {
  setCell(u"FormData", 2, 1, u"Stored client");
  openAnswering(kYes);
  restoreAndReset();
  ASSERT_THAT(book().loadedForms(), IsEmpty());
  ASSERT_EQ(cellText(u"FormData", 2, 1), u"Stored client");
  setCell(u"FormData", 44, 1, u"stored");
  const std::vector<std::string> stored = filledCells(u"FormData", 200, 15);
  restoreAndReset();
  EXPECT_EQ(filledCells(u"FormData", 200, 15), stored);
  EXPECT_EQ(cellText(u"FormData", 2, 1), u"Stored client");
  EXPECT_EQ(workbook().projectInfoForm(), nullptr);
}

// While the reset unloads the form, the form's Terminate event runs further
// entry points: the lock does nothing, and a nested resetting restore gives
// the interface back but resets nothing and leaves the reset running.
TEST_F(Restore, CallsNestedInAResetTakeEffectInTheirFirstPartOnly) {
  openAnswering(kYes);
  setCell(u"FormData", 44, 1, u"old");
  bool nested = false;
  workbook().setEventObserver([&](std::u16string_view event) {
    if (event != u"FormTerminate" || nested) return;
    nested = true;
    EXPECT_FALSE(app().flags().screenUpdating);  // the outer reset's step
    lock();
    EXPECT_TRUE(barEnabled(u"Ply"));
    EXPECT_FALSE(app().flags().screenUpdating);
    restore(-1);
    EXPECT_TRUE(fourFlagsOn());
    // A nested restore whose first part fails leaves the outer reset's flag alone.
    recorder().failMember(u"CommandBar", u"Ply", u"Enabled", 5, u"no such bar");
    restoreAndReset();
    recorder().clearFailures();
    lock();
    EXPECT_TRUE(barEnabled(u"Ply"));
    EXPECT_THAT(macros(), ElementsAre(kLockMacro, kRestoreMacro, kRestoreMacro));
  });
  restoreAndReset();
  workbook().setEventObserver({});
  EXPECT_TRUE(nested);
  EXPECT_EQ(cellText(u"FormData", 44, 1), u"");
  EXPECT_EQ(cellText(u"FormData", 1, 1), u"False");
  lock();
  EXPECT_FALSE(barEnabled(u"Ply"));
}

// A stop of all running code inside a reset: the reset's own end does not run,
// but the reset of the module variables that follows the stop ends it too.
TEST_F(Restore, AStopInsideAResetLeavesNoResetRunning) {
  openAnswering(kYes);
  automation::Variant prompt = automation::Variant::FromText(u"Stop?");
  automation::Variant style = automation::Variant::FromLong(65);
  bool stopped = false;
  workbook().setEventObserver([&](std::u16string_view event) {
    if (event != u"FormTerminate" || stopped) return;
    stopped = true;
    user().answerMessageBox(u"Stop?", kCancel);
    library().call("ConfirmOrEndAtLoadCases", prompt.address(), style.address());
  });
  restoreAndReset();
  workbook().setEventObserver({});
  ASSERT_TRUE(stopped);
  EXPECT_FALSE(app().flags().enableEvents);  // the reset's last part did not run
  lock();
  EXPECT_FALSE(barEnabled(u"Ply"));
}

// The workbook's close: the before-close event runs the resetting restore
// while the workbook is still open; the close event after it changes nothing.
TEST_F(Restore, ClosingTheWorkbookGivesTheInterfaceBackAndUnloadsTheForms) {
  openAnswering(kNo);
  setCell(u"FormData", 44, 1, u"old");
  EXPECT_TRUE(workbook().close());
  EXPECT_TRUE(book().closed());
  for (const auto& bar : {u"Ply", u"Workbook tabs", u"Control Toolbox"})
    EXPECT_TRUE(barEnabled(bar));
  EXPECT_TRUE(fourFlagsOn());
  EXPECT_THAT(book().loadedForms(), IsEmpty());
  EXPECT_EQ(cellText(u"FormData", 44, 1), u"");
  EXPECT_EQ(cellText(u"FormData", 1, 1), u"False");  // the form stored afresh
}

TEST_F(Lock, TheEntriesMakeNoHostCallWhileTheLibraryIsUnbound) {
  workbook().tearDown();
  recorder().clear();
  library().call("StartApplication");
  lock();
  restore(-1);
  restoreAndReset();
  restoreOnly();
  EXPECT_THAT(recorder().calls(), IsEmpty());
  EXPECT_THAT(boxes(), IsEmpty());
}

}  // namespace
}  // namespace startup_test
