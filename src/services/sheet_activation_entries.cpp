// Entry point of the sheet activation handler: the workbook passes the sheet
// that was activated.
#include "frame/entry_point.h"
#include "services/sheet_activation.h"

using namespace torvane;

TORVANE_ENTRY(void, e8x84wtozpc2utc, e8x84wtozpc2utc, (IDispatch * sheet)) {
  frame::ProcedureEntry([&] { frame::HandleSheetActivation(host::Object(sheet)); });
}
