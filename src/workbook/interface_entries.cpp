// Entry points of the workbook's start-up and of the lock and restore of the
// host's interface.
#include "frame/entry_point.h"
#include "workbook/interface_lock.h"
#include "workbook/start_application.h"

using namespace torvane;

TORVANE_ENTRY(void, e8r1xhgp, p1rscl20j3piw6w, ()) {
  frame::ProcedureEntry([] { workbook::StartApplication(); });
}

TORVANE_ENTRY(void, f8x4th4gyd, p8u4w9cimn, ()) {
  frame::ProcedureEntry([] { workbook::LockHostInterface(); });
}

// The workbook calls it only once the library is bound.
TORVANE_ENTRY(void, h2kc6woiupu8ae, w6phpewc9tjwzf, (std::int16_t resetData)) {
  frame::ProcedureEntry([=] { workbook::RestoreHostInterface(resetData); });
}

// The resetting restore, which the runtime also receives at start-up; its
// argument (an object reference or an address) is not read.
TORVANE_ENTRY(void, m6f9jph5njtewu0, w7zx2gck4891, (void*)) {
  frame::ProcedureEntry([] { workbook::RestoreHostInterfaceAndReset(); });
}

TORVANE_ENTRY(void, d0kx4kv7xw, k7qtyezh8se, ()) {
  frame::ProcedureEntry([] { workbook::RestoreHostInterfaceOnly(); });
}
