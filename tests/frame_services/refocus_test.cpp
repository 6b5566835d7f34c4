// The deferred refocus: the message, the timer request through OnTime and the
// timer run that moves the focus.
#include <ctime>

#include "services/services_state.h"
#include "services_workbook.h"

namespace services_test {
namespace {

namespace frame = torvane::frame;
using Refocus = ServicesWorkbook;

// One second expressed as a fraction of a day, the unit of the host's date-time values.
constexpr double kSecond = 1.0 / 86400.0;

// The local date and time as the host counts it (days since 1899-12-30).
double LocalNow() {
  // timegm reads the local broken-down time as if it were UTC, giving local seconds since 1970.
  // Dividing by 86400 turns them into days, and 25569 is the day count from 1899-12-30 to
  // 1970-01-01, so local midnight of 1970-01-01 gives 25569.0.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<double>(timegm(&local)) / 86400.0 + 25569.0;
}

// Every test here starts with fmProInf shown and its txtMemDes control at hand.
class RefocusOfTheDesignation : public Refocus {
 protected:
  void SetUp() override {
    Refocus::SetUp();
    form = newProjectInfoForm();
    form->show();
    designation = form->control(u"txtMemDes");
  }
  // The member-designation message, as the form's check shows it.
  void showMessage(int reply, IDispatch* control) {
    answer({reply});
    Variant prompt = TextArgument(u"Check the member designation.");
    Variant style = LongArgument(65);
    x1x0cqufl7n(prompt.address(), style.address(), &control);
  }
  void focusElsewhere() { CallMethod(form->control(u"cmdDef"), u"SetFocus"); }

  Ref<excel::UserForm> form;
  excel::Control* designation = nullptr;
};

// OK records the parent form and the control's name, then asks OnTime for a RefocusAnyControl run
// about one second later. The focus moves only when that run happens, and not half a second before
// it is due.
TEST_F(RefocusOfTheDesignation, OkRequestsATimerRunThatFocusesTheControl) {
  focusElsewhere();
  const double before = LocalNow();
  showMessage(IDOK, designation);
  EXPECT_EQ(frame::MessageAnswer(), IDOK);
  EXPECT_EQ(frame::RefocusParent().get(), form.get());
  EXPECT_EQ(frame::RefocusControlName().view(), u"txtMemDes");
  EXPECT_FALSE(designation->hasFocus());  // not within the call

  const std::vector<excel::TimerRequest> timers = app->pendingTimers();
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers[0].procedure, u"RefocusAnyControl");
  // The due time must fall between one second after the start and two seconds after this check;
  // the 1e-9 absorbs rounding in the date values.
  EXPECT_GE(timers[0].due, before + kSecond - 1e-9);
  EXPECT_LE(timers[0].due, LocalNow() + 2 * kSecond);

  EXPECT_EQ(app->runDueTimers(timers[0].due - kSecond / 2), 0);
  EXPECT_EQ(app->runDueTimers(timers[0].due), 1);
  EXPECT_TRUE(designation->hasFocus());
}

// Cancel records the parent form but keeps the control name set beforehand, and requests no timer.
TEST_F(RefocusOfTheDesignation, CancelRemembersTheParentOnlyAndRequestsNothing) {
  frame::RefocusControlName() = automation::Text(u"cmdNex");
  showMessage(IDCANCEL, designation);
  EXPECT_TRUE(app->pendingTimers().empty());
  EXPECT_EQ(frame::RefocusParent().get(), form.get());
  EXPECT_EQ(frame::RefocusControlName().view(), u"cmdNex");
}

// Once the form is hidden, the due run still happens but moves no focus and leaves the remembered
// name in place.
TEST_F(RefocusOfTheDesignation, ARunAfterTheFormWasHiddenChangesNothing) {
  showMessage(IDOK, designation);
  focusElsewhere();
  form->hide();
  EXPECT_EQ(app->runDueTimers(app->pendingTimers()[0].due), 1);
  EXPECT_FALSE(designation->hasFocus());
  EXPECT_EQ(frame::RefocusControlName().view(), u"txtMemDes");
}

// A null control argument keeps txtMemDes from the earlier message, so the second run focuses it
// again.
TEST_F(RefocusOfTheDesignation, AControlArgumentWithoutAnObjectKeepsTheRememberedControl) {
  showMessage(IDOK, designation);
  app->runDueTimers(app->pendingTimers()[0].due);
  focusElsewhere();
  showMessage(IDOK, nullptr);
  ASSERT_EQ(app->pendingTimers().size(), 1u);
  EXPECT_EQ(frame::RefocusControlName().view(), u"txtMemDes");
  app->runDueTimers(app->pendingTimers()[0].due);
  EXPECT_TRUE(designation->hasFocus());
}

// With nothing remembered, both run entries make no host call at all. A run requested before
// ResetAllModuleState finds the remembered form and name gone and focuses nothing.
TEST_F(Refocus, ARunWithNothingRememberedDoesNothing) {
  const std::uint64_t calls = app->recorder().callCount();
  x3exbgxa74gsz6();
  j5bfxa0u0();
  EXPECT_EQ(app->recorder().callCount(), calls);

  // After a stop a pending run does nothing either.
  Ref<excel::UserForm> form = newProjectInfoForm();
  form->show();
  answer({IDOK});
  Variant prompt = TextArgument(u"Check");
  Variant style = LongArgument(65);
  IDispatch* control = form->control(u"txtMemDes");
  y6qky5pbwo(prompt.address(), style.address(), &control);
  frame::ResetAllModuleState();
  EXPECT_EQ(app->runDueTimers(app->pendingTimers()[0].due), 1);
  EXPECT_FALSE(form->control(u"txtMemDes")->hasFocus());
}

}  // namespace
}  // namespace services_test
