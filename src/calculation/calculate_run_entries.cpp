// Entry points of the Calculate run and of the Clear button of sheet
// "Load Cases"; both do nothing while the library is not bound.
#include "calculation/calculate_run.h"
#include "calculation/clear_button.h"
#include "frame/entry_point.h"

using namespace torvane;

TORVANE_ENTRY(void, c5jtvrgf6, k8c0tfptmlnbc5t, ()) {
  frame::ProcedureEntry([] { calculation::CalculateLoadCombinations(); });
}

TORVANE_ENTRY(void, w4c95co9vkds9ew, t8u9dzu7tb, ()) {
  frame::ProcedureEntry([] { calculation::ClearLoadCasesSheet(); });
}
