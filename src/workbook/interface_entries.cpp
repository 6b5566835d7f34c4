// Entry points of the lock and restore of the host's interface.
#include "frame/entry_point.h"
#include "workbook/interface_lock.h"

using namespace torvane;

// The resetting restore, which the runtime also receives at start-up: gives the
// host's interface back and stores the project information.
TORVANE_ENTRY(void, m6f9jph5njtewu0, w7zx2gck4891, (void*)) {
  frame::ProcedureEntry(frame::Guard::NotBound, [] { workbook::RestoreHostInterfaceAndReset(); });
}
