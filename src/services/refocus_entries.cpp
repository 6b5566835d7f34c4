// Entry points of the deferred refocus; the workbook's timer procedure
// "RefocusAnyControl" calls either of the last two.
#include "frame/entry_arguments.h"
#include "services/refocus.h"

using namespace torvane;
using frame::Required;

// The control comes as a pointer to an IDispatch pointer and goes through ObjectArgument, while
// Required unwraps prompt and style.
TORVANE_ENTRY(void, y6qky5pbwo, y6qky5pbwo,
              (VARIANT * prompt, VARIANT* style, IDispatch** control)) {
  frame::ProcedureEntry([&] {
    frame::ShowMessageAndRefocusA(Required(prompt), Required(style),
                                  frame::ObjectArgument(control));
  });
}

// Same arguments, forwarded to the B variant, which runs the same routine.
TORVANE_ENTRY(void, x1x0cqufl7n, x1x0cqufl7n,
              (VARIANT * prompt, VARIANT* style, IDispatch** control)) {
  frame::ProcedureEntry([&] {
    frame::ShowMessageAndRefocusB(Required(prompt), Required(style),
                                  frame::ObjectArgument(control));
  });
}

// No arguments: it focuses whatever RefocusParent and RefocusControlName hold at the time of the
// call.
TORVANE_ENTRY(void, x3exbgxa74gsz6, x3exbgxa74gsz6, ()) {
  frame::ProcedureEntry([] { frame::RefocusAnyControlA(); });
}

// Same as above, through the B variant.
TORVANE_ENTRY(void, j5bfxa0u0, j5bfxa0u0, ()) {
  frame::ProcedureEntry([] { frame::RefocusAnyControlB(); });
}
