// The three error modes, statement by statement.
#include <vector>

#include "frame/entry_point.h"
#include "frame/procedure.h"
#include "support/bound_library.h"

namespace frame_test {
namespace {

using torvane::frame::Procedure;
namespace host = torvane::host;

class ErrorModes : public BoundLibrary {
 protected:
  // One statement: records its number, then fails when asked to.
  void Statement(int number, bool fails = false) {
    ran.push_back(number);
    // Calling the application's Fail member makes the host refuse; the number is recorded first,
    // so a failing statement still appears in ran.
    if (fails) torvane::frame::Application()[host::Arg(failMember.get())].call();
  }
  bool FailingCondition() {
    // The failing call comes before the return, so no test's branch is decided by this false.
    torvane::frame::Application()[host::Arg(failMember.get())].call();
    return false;
  }

  std::vector<int> ran;
  automation::Text failMember{u"Fail"};
};

TEST_F(ErrorModes, ResumeNextSkipsOnlyTheFailingStatement) {
  Procedure frame;
  frame.resumeNext();
  // Statement 3 fails inside its own step, so resume next goes on with step 4; 3 is in ran because
  // it was recorded before it failed.
  for (int n = 1; n <= 4; ++n) frame.step([&] { Statement(n, n == 3); });
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ErrorModes, ResumeNextAfterAFailedConditionRunsTheThenPart) {
  Procedure frame;
  frame.resumeNext();
  frame.when([&] { return FailingCondition(); }, [&] { frame.step([&] { Statement(1); }); },
             [&] { frame.step([&] { Statement(2); }); });
  frame.step([&] { Statement(3); });
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(ErrorModes, AnErrorInTheThenPartsLastStatementSkipsTheElsePart) {
  Procedure frame;
  frame.resumeNext();
  // Statement 2 fails as the then part's last statement; resuming goes on after the whole when,
  // giving 1, 2, 4, and not into the else part.
  frame.when([] { return true; },
             [&] {
               frame.step([&] { Statement(1); });
               frame.step([&] { Statement(2, true); });
             },
             [&] { frame.step([&] { Statement(3); }); });
  frame.step([&] { Statement(4); });
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 4}));
}

TEST_F(ErrorModes, AnErrorInAForHeaderRunsTheBodyOnceWithTheIndexAsItWas) {
  Procedure frame;
  frame.resumeNext();
  std::int16_t index = 7;
  // The start gives 1 and the end fails, so the index is never assigned: the body runs once and
  // records 7.
  frame.forLoop(
      index, [] { return 1; },
      [&]() -> std::int16_t {
        FailingCondition();
        return 5;
      },
      [&] { frame.step([&] { Statement(index); }); });
  EXPECT_EQ(ran, (std::vector<int>{7}));
}

TEST_F(ErrorModes, AnErrorInAForEachHeaderRunsTheBodyOnce) {
  Procedure frame;
  frame.resumeNext();
  int passes = 0;
  // The collection expression fails, so the body runs once with an Empty element.
  frame.forEach([&] { return torvane::frame::Application()[host::Arg(failMember.get())].get(); },
                [&](const host::Value& element) {
                  ++passes;
                  EXPECT_TRUE(element.isEmpty());
                });
  EXPECT_EQ(passes, 1);
}

TEST_F(ErrorModes, AnErrorInTheLastStatementEndsTheProcedureNormally) {
  auto callee = [&] {
    Procedure frame;
    frame.resumeNext();
    frame.step([&] { Statement(1, true); });
  };
  // The outer frame sets no mode, so an error leaving callee would throw; none does, because
  // callee's own resume next covers its last statement.
  Procedure caller;
  EXPECT_NO_THROW(callee());
  EXPECT_EQ(ran, (std::vector<int>{1}));
}

TEST_F(ErrorModes, HandlerModeGoesToTheHandlerAndSwitchesTheTrapOff) {
  Procedure frame;
  bool handled = false;
  // Statement 1 fails, statement 2 is skipped, and the handler runs with the trap back at mode 0.
  frame.handled(
      [&] {
        frame.step([&] { Statement(1, true); });
        frame.step([&] { Statement(2); });
      },
      [&] {
        handled = true;
        EXPECT_EQ(frame.mode(), 0);
      });
  EXPECT_TRUE(handled);
  EXPECT_EQ(ran, (std::vector<int>{1}));
}

TEST_F(ErrorModes, ACalleeWithoutAModeFailsIntoItsCallersMode) {
  auto callee = [&] {
    Procedure frame;  // sets no mode: an error leaves it at once
    frame.step([&] { Statement(1, true); });
    frame.step([&] { Statement(2); });
  };
  Procedure caller;
  caller.resumeNext();
  // Callee's error leaves it at once, skipping 2, and reaches this frame as a failure of this
  // step, which resume next skips to reach 3.
  caller.step(callee);
  caller.step([&] { Statement(3); });
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(ErrorModes, WithoutAModeTheErrorReachesTheCaller) {
  Procedure frame;
  // With mode 0, the host's refusal leaves step as a HostError.
  EXPECT_THROW(frame.step([&] { Statement(1, true); }), host::HostError);
}

TEST_F(ErrorModes, ANestedEntrysErrorNeverReachesTheOuterCall) {
  // The host raises an event during the outer call; its entry fails inside.
  application->onEvent = [&] { torvane::frame::ProcedureEntry([&] { Statement(1, true); }); };
  automation::Text event(u"Event");
  Procedure frame;  // mode 0: any error would reach the test
  EXPECT_NO_THROW(
      frame.step([&] { torvane::frame::Application()[host::Arg(event.get())].call(); }));
  frame.step([&] { Statement(2); });
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace frame_test
