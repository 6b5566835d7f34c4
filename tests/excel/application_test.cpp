// The application object: flags, window, command bars, the Excel 4 macro, the
// OnTime queue, the file dialog and the worksheet functions.
#include <gmock/gmock.h>

#include "support/host_calls.h"

namespace excel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using ApplicationTest = HostFixture;

// Each flag takes an Integer 0 and a Boolean True alike and reads back as a Boolean, so a numeric
// assignment is converted rather than stored as a number.
TEST_F(ApplicationTest, FlagsReadBackWhatWasAssigned) {
  for (const char16_t* flag : {u"ScreenUpdating", u"DisplayAlerts", u"EnableEvents", u"Interactive",
                               u"DisplayFullScreen"}) {
    Put(app(), flag, Integer(0));
    EXPECT_EQ(Get(app(), flag).get().boolVal, VARIANT_FALSE) << automation::Narrow(flag);
    Put(app(), flag, Boolean(true));
    EXPECT_EQ(Get(app(), flag).get().boolVal, VARIANT_TRUE) << automation::Narrow(flag);
  }
  // WindowState keeps a known window state in the application's flags, while the value 3 is
  // refused with error number 1004.
  Put(app(), u"WindowState", Variant::FromLong(kWindowMaximized));
  EXPECT_EQ(application->flags().windowState, kWindowMaximized);
  EXPECT_EQ(Try(app(), u"WindowState", InvokeKind::PropertyPut, {Variant::FromLong(3)}).number,
            1004);
  // CutCopyMode reads back in the type it holds: set directly to 1 it reads as a Long, and after
  // False is assigned it reads as a Boolean.
  application->flags().cutCopyMode = 1;
  EXPECT_EQ(Get(app(), u"CutCopyMode").get().lVal, 1);
  Put(app(), u"CutCopyMode", Boolean(false));
  EXPECT_EQ(Get(app(), u"CutCopyMode").get().boolVal, VARIANT_FALSE);
}

TEST_F(ApplicationTest, ActiveWindowIsNothingWithoutAWindow) {
  // While a window exists, a setting made on ActiveWindow lands in the application's flags. Once
  // hasWindow is false, ActiveWindow is an object-typed Nothing (VT_DISPATCH with a null pointer),
  // not an error or an Empty value.
  Put(Object(Get(app(), u"ActiveWindow")), u"DisplayHeadings", Boolean(false));
  EXPECT_FALSE(application->flags().displayHeadings);
  application->flags().hasWindow = false;
  const Variant window = Get(app(), u"ActiveWindow");
  EXPECT_EQ(window.type(), VT_DISPATCH);
  EXPECT_EQ(window.get().pdispVal, nullptr);
}

TEST_F(ApplicationTest, CommandBarsAreThreeNamedBarsAndTheMacroTextIsKept) {
  // A bar is reached either by CommandBars with a name or through the collection's default member
  // with a name, and both routes switch the named bar off.
  Put(Object(Get(app(), u"CommandBars", {Text(u"Ply")})), u"Enabled", Boolean(false));
  Put(Object(Get(Object(Get(app(), u"CommandBars")), u"", {Text(u"Control Toolbox")})), u"Enabled",
      Boolean(false));
  EXPECT_FALSE(application->commandBarEnabled(u"Ply"));
  EXPECT_FALSE(application->commandBarEnabled(u"Control Toolbox"));
  // A bar that was not touched stays enabled, and a name outside the collection, such as Ribbon,
  // fails with error number 5.
  EXPECT_TRUE(application->commandBarEnabled(u"Workbook tabs"));
  EXPECT_EQ(Try(app(), u"CommandBars", InvokeKind::PropertyGet, {Text(u"Ribbon")}).number, 5);
  // The macro text is kept exactly as passed, quotes included, and is read back in call order from
  // excel4Macros().
  Get(app(), u"ExecuteExcel4Macro", {Text(u"SHOW.TOOLBAR(\"Ribbon\", blnCompile)")});
  EXPECT_THAT(application->excel4Macros(), ElementsAre(u"SHOW.TOOLBAR(\"Ribbon\", blnCompile)"));
}

TEST_F(ApplicationTest, SizesHandleAndInchesAreNumbers) {
  // At 72 points to the inch, 0.75 inch gives 54 points. The usable sizes mirror the flags, and
  // hwnd is a Long (VT_I4) holding the flags' window handle.
  EXPECT_EQ(Get(app(), u"InchesToPoints", {Double(0.75)}).get().dblVal, 54);
  EXPECT_EQ(Get(app(), u"UsableWidth").get().dblVal, application->flags().usableWidth);
  EXPECT_EQ(Get(app(), u"UsableHeight").get().dblVal, application->flags().usableHeight);
  const Variant handle = Get(app(), u"hwnd");
  EXPECT_EQ(handle.type(), VT_I4);
  EXPECT_EQ(handle.get().lVal, application->flags().windowHandle);
}

// Records the procedure names the application asks to run, in the order they run.
struct TimerSink : EventSink {
  std::vector<std::u16string> ran;
  void RunProcedure(std::u16string_view procedure) override { ran.emplace_back(procedure); }
};

TEST_F(ApplicationTest, OnTimeQueuesProceduresThatTheDriverRunsWhenDue) {
  TimerSink timers;
  application->setEventSink(&timers);
  // DATE counts days, so one second is 1/86400 of a day. Later is due at now+2s and
  // RefocusAnyControl at now+1s; at now nothing is due, and at now+1.5s only RefocusAnyControl is,
  // so exactly one runs and Later stays queued.
  const DATE now = 45000.5;
  const DATE second = 1.0 / 86400;
  Get(app(), u"OnTime", {Variant::Adopt(automation::MakeDate(now + 2 * second)), Text(u"Later")});
  Get(app(), u"OnTime",
      {Variant::Adopt(automation::MakeDate(now + second)), Text(u"RefocusAnyControl")});
  ASSERT_EQ(application->pendingTimers().size(), 2u);
  EXPECT_EQ(application->runDueTimers(now), 0);
  EXPECT_EQ(application->runDueTimers(now + 1.5 * second), 1);
  EXPECT_THAT(timers.ran, ElementsAre(u"RefocusAnyControl"));
  // Schedule False takes a request back.
  Get(app(), u"OnTime", {Double(now + 2 * second), Text(u"Later"), Variant(), Boolean(false)});
  // The time is passed here as a plain Double rather than a DATE, yet it still matches the queued
  // request for Later, so nothing is left pending.
  EXPECT_THAT(application->pendingTimers(), IsEmpty());
}

TEST_F(ApplicationTest, TheFileDialogAsksTheUserAndGivesTheChoice) {
  // Answers are used in the order queued: the first Show picks the file and the second Show is
  // cancelled. problems() staying empty at the end shows both answers were used and no prompt came
  // unanswered.
  user.chooseFile(u"/tmp/logo.png").cancelFileDialog();
  Held dialog = Object(Get(app(), u"FileDialog", {Variant::FromLong(3)}));
  Put(dialog, u"Title", Text(u"Quillmarsh Technologies"));
  Put(dialog, u"InitialView", Variant::FromLong(6));
  Held filters = Object(Get(dialog, u"Filters"));
  Get(filters, u"Clear");
  Get(filters, u"Add", {Text(u"Images"), Text(u"*.gif; *.jpg; *.jpeg; *.png")});
  Put(dialog, u"AllowMultiSelect", Boolean(false));
  // Show returns -1 when a file is chosen and 0 when the user cancels.
  EXPECT_EQ(Get(dialog, u"Show").get().lVal, -1);
  EXPECT_EQ(TextOf(Get(dialog, u"SelectedItems", {Integer(1)})), u"/tmp/logo.png");
  EXPECT_EQ(Get(Object(Get(dialog, u"SelectedItems")), u"Count").get().lVal, 1);
  // The title, view and filters given to the dialog object are read back from the application's
  // file picker settings.
  const FileDialogSettings& settings = application->filePicker();
  EXPECT_EQ(settings.title, u"Quillmarsh Technologies");
  EXPECT_EQ(settings.initialView, 6);
  ASSERT_EQ(settings.filters.size(), 1u);
  EXPECT_EQ(settings.filters[0].first, u"Images");
  // A second FileDialog(3) is cancelled, and afterwards the first dialog object no longer has an
  // item 1 either (error number 5), so the choice is not kept per dialog object.
  EXPECT_EQ(Get(Object(Get(app(), u"FileDialog", {Variant::FromLong(3)})), u"Show").get().lVal, 0);
  EXPECT_EQ(Try(dialog, u"SelectedItems", InvokeKind::PropertyGet, {Integer(1)}).number, 5);
  EXPECT_THAT(user.problems(), IsEmpty());
}

TEST_F(ApplicationTest, AnUnexpectedPromptIsReportedWithItsText) {
  // With no answer queued, Show returns 0 and a problem naming the dialog's title is recorded; an
  // answer queued but never asked for is reported after it.
  Held dialog = Object(Get(app(), u"FileDialog", {Variant::FromLong(3)}));
  Put(dialog, u"Title", Text(u"Pick a logo"));
  EXPECT_EQ(Get(dialog, u"Show").get().lVal, 0);
  user.answerMessageBox(u"never shown", IDOK);
  EXPECT_THAT(user.problems(), ElementsAre(HasSubstr("Pick a logo"), HasSubstr("never shown")));
}

TEST_F(ApplicationTest, WorksheetFunctionsComputeAsTheHostDoes) {
  Held functions = Object(Get(app(), u"WorksheetFunction"));
  // And accepts a nonzero number alongside Booleans as true, but a text argument fails with error
  // number 1004.
  EXPECT_EQ(Get(functions, u"And", {Boolean(true), Boolean(true), Integer(1)}).get().boolVal,
            VARIANT_TRUE);
  EXPECT_EQ(Get(functions, u"And", {Boolean(true), Boolean(false)}).get().boolVal, VARIANT_FALSE);
  EXPECT_EQ(Try(functions, u"And", InvokeKind::Method, {Text(u"x")}).number, 1004);

  struct Ceiling {
    double number, significance, expected;
  };
  // 21/20 = 1.05 rounds up to 2; 1.1 with step 0.1 stays 1.1 despite binary rounding; a negative
  // number with a positive step rounds toward zero (-2.5 to -2), and with a negative step away
  // from zero (-2.5 to -4).
  for (const Ceiling c : {Ceiling{21.0 / 20, 1, 2},
                          {1, 1, 1},
                          {500.0 / 20, 1, 25},
                          {1.1, 0.1, 1.1},
                          {-2.5, 2, -2},
                          {-2.5, -2, -4},
                          {0, 1, 0}}) {
    EXPECT_DOUBLE_EQ(
        Get(functions, u"Ceiling", {Double(c.number), Double(c.significance)}).get().dblVal,
        c.expected)
        << c.number << " " << c.significance;
  }
  // A positive number with a negative step is refused with 1004.
  EXPECT_EQ(Try(functions, u"Ceiling", InvokeKind::Method, {Double(2), Double(-1)}).number, 1004);

  struct Fixed {
    double number;
    int decimals;
    const char16_t* expected;
  };
  // Halves round away from zero (2.5 to 3, -0.125 to -0.13, 1234.5 to 1,235) and thousands are
  // grouped with commas; negative decimals round left of the point, so 1250 with -2 gives 1,300.
  // The decimals arrive as a Single.
  for (const Fixed f : {Fixed{1234.567, 2, u"1,234.57"},
                        {1234.5, 0, u"1,235"},
                        {-0.125, 2, u"-0.13"},
                        {0.004, 2, u"0.00"},
                        {1250, -2, u"1,300"},
                        {999.995, 2, u"1,000.00"},
                        {1234567.891, 1, u"1,234,567.9"},
                        {2.5, 0, u"3"}}) {
    EXPECT_EQ(TextOf(Get(functions, u"Fixed",
                         {Double(f.number), Variant::FromSingle(static_cast<float>(f.decimals))})),
              f.expected)
        << f.number;
  }
  // A true third argument drops the thousands separators.
  EXPECT_EQ(TextOf(Get(functions, u"Fixed", {Double(1234.5), Integer(1), Boolean(true)})),
            u"1234.5");
  // The library hands the number over as a single-precision value by reference.
  float number = 1.005f;
  // 1.005f is stored just below 1.005, so rounding the pointed-to value to two places gives 1.00.
  VARIANT byReference = automation::MakeEmpty();
  byReference.vt = VT_BYREF | VT_R4;
  byReference.pfltVal = &number;
  EXPECT_EQ(TextOf(Get(functions, u"Fixed", {Variant::Adopt(byReference), Integer(2)})), u"1.00");
}

}  // namespace
}  // namespace excel::testing
