// Stopping all running code: nothing more runs, the workbook's call returns,
// the module-level variables are reset and what the reset must keep stays.
#include <vector>

#include "frame/entry_point.h"
#include "frame/module_state.h"
#include "frame/procedure.h"
#include "frame/string_table.h"
#include "services/services_state.h"
#include "support/bound_library.h"

namespace frame_test {
namespace {

using torvane::frame::Procedure;
namespace frame = torvane::frame;
namespace host = torvane::host;

// Set to a nonzero value by tests, so a 0 afterwards shows the registered reset ran.
int moduleCounter = 0;
void ResetCounter() {
  moduleCounter = 0;
}
// The registration ties ResetCounter to ResetAllModuleState.
frame::ModuleStateRegistration counterState{&ResetCounter};

// Reset callback handed to EndAllExecution.
void ResetAll() {
  frame::ResetAllModuleState();
}

class StopAll : public BoundLibrary {
 protected:
  // Markers of the steps that ran, in order.
  std::vector<int> ran;

  // Pushes 1, stops everything, then has a step pushing 2. Even under resumeNext, that last step
  // must not run.
  void InnerProcedure() {
    Procedure inner;
    inner.resumeNext();
    inner.step([&] { ran.push_back(1); });
    inner.step([&] { host::EndAllExecution(&ResetAll); });
    inner.step([&] { ran.push_back(2); });
  }
};

TEST_F(StopAll, NothingRunsAfterTheStopAndTheResetRunsOnce) {
  moduleCounter = 5;
  frame::ExportPdfFlag() = -1;
  // The chained assignment stores the workbook and keeps the same pointer for the comparison
  // below.
  IDispatch* const workbookBefore = frame::ThisWorkbook() = workbook.get();
  BSTR const crLfBefore = frame::TextConstants().CrLfText;

  frame::ProcedureEntry([&] {
    Procedure outer;
    outer.resumeNext();
    outer.step([&] { InnerProcedure(); });
    outer.step([&] { ran.push_back(3); });
  });

  // Only 1 ran: the outer step pushing 3 is skipped as well. The reset cleared moduleCounter and
  // ExportPdfFlag, while ThisWorkbook, CrLfText and Application are kept.
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_EQ(moduleCounter, 0);
  EXPECT_EQ(frame::ExportPdfFlag(), 0);
  EXPECT_EQ(frame::ThisWorkbook(), workbookBefore);
  EXPECT_EQ(frame::TextConstants().CrLfText, crLfBefore);
  EXPECT_FALSE(frame::Application().isNothing());
}

TEST_F(StopAll, TheSharedMessageAndFormVariablesStartAgainAfterAStop) {
  // Every shared variable is set to a non-default value, so each check below shows it was reset by
  // the stop.
  frame::InputErrorFlag() = 1;
  frame::MessageAnswer() = 6;
  frame::MessageText() = automation::Variant::FromText(u"pending");
  frame::RefocusParent() = automation::ObjectRef<>(workbook.get());
  frame::RefocusControlName() = automation::Text(u"txtCliNam");
  frame::FormLoopObject() = automation::ObjectRef<>(workbook.get());
  frame::ProcedureEntry([&] { InnerProcedure(); });
  EXPECT_EQ(frame::InputErrorFlag(), 0);
  EXPECT_EQ(frame::MessageAnswer(), 0);
  EXPECT_EQ(frame::MessageText().type(), VT_EMPTY);
  EXPECT_EQ(frame::RefocusParent().get(), nullptr);
  EXPECT_EQ(automation::View(frame::RefocusControlName().get()), u"");
  EXPECT_EQ(frame::FormLoopObject().get(), nullptr);
}

TEST_F(StopAll, AStopInANestedEntryUnwindsTheOuterCallToo) {
  moduleCounter = 9;
  // The application event re-enters ProcedureEntry, so the stop happens one entry deeper than the
  // outer call.
  application->onEvent = [&] { frame::ProcedureEntry([&] { InnerProcedure(); }); };
  automation::Text event(u"Event");
  frame::ProcedureEntry([&] {
    Procedure outer;
    outer.resumeNext();
    // Calls the application's member named "Event", which fires onEvent.
    outer.step([&] { frame::Application()[host::Arg(event.get())].call(); });
    outer.step([&] { ran.push_back(3); });
  });
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_EQ(moduleCounter, 0);

  // The program stays started: a later call runs normally.
  frame::ProcedureEntry([&] { ran.push_back(4); });
  EXPECT_EQ(ran, (std::vector<int>{1, 4}));
}

}  // namespace
}  // namespace frame_test
