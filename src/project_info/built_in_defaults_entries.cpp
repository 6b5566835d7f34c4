// Entry point of the built-in defaults of fmProInf.
#include "frame/entry_point.h"
#include "project_info/built_in_defaults.h"

using namespace torvane;

TORVANE_ENTRY(void, x7lsilme5ni, l1v6lzd0l70w5ic, ()) {
  frame::ProcedureEntry([] { project_info::SetBuiltInDefaults(); });
}
