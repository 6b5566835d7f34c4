// Entry points of the clearing procedures.
#include "calculation/input_clearing.h"
#include "frame/entry_point.h"

using namespace torvane;

// ClearTable has no error mode, so a failed cell write ends this entry and leaves the rows before
// it already emptied.
TORVANE_ENTRY(void, l1w0cdld6bum, q8of32hap4rgsf, ()) {
  frame::ProcedureEntry([] { calculation::ClearLoadCasesTable(); });
}

// The same clearing over three columns; the Calculate run and the Clear button call
// ClearLoadCombSheet directly, not through this entry.
TORVANE_ENTRY(void, j0lsbtn3jx0s5, e1ainom6wxd, ()) {
  frame::ProcedureEntry([] { calculation::ClearLoadCombSheet(); });
}
