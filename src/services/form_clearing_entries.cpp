// Entry points of the clearing of form controls.
#include "frame/entry_arguments.h"
#include "services/form_clearing.h"

using namespace torvane;

// The workbook passes a pointer to its object reference, and ObjectArgument turns it into the
// Object that the clearing walks.
TORVANE_ENTRY(void, r5y5c6gxg, r5y5c6gxg, (IDispatch * *container)) {
  frame::ProcedureEntry([&] { frame::ClearFormControls(frame::ObjectArgument(container)); });
}

// This has the same argument handling, but it calls the recursive clearing directly instead of
// through ClearFormControls.
TORVANE_ENTRY(void, r8tbcor5g5tq0, r8tbcor5g5tq0, (IDispatch * *container)) {
  frame::ProcedureEntry([&] { frame::ClearContainerControls(frame::ObjectArgument(container)); });
}

TORVANE_ENTRY(void, q1i815r7b, q1i815r7b, ()) {
  frame::ProcedureEntry([] { frame::ClearAllFormInputs(); });
}

TORVANE_ENTRY(void, x8otg7dxb7pjy, x8otg7dxb7pjy, ()) {
  frame::ProcedureEntry([] { frame::ClearAllFormComboLists(); });
}
