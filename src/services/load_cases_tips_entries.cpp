// Entry point of the tips of sheet "Load Cases".
#include "frame/entry_point.h"
#include "services/load_cases_tips.h"

using namespace torvane;

TORVANE_ENTRY(void, y4qk1f4t, y4qk1f4t, ()) {
  frame::ProcedureEntry([] { frame::ShowLoadCasesTips(); });
}
