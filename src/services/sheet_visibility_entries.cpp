// Entry points of the sheet visibility procedures.
#include "frame/entry_arguments.h"
#include "services/sheet_visibility.h"

using namespace torvane;

TORVANE_ENTRY(void, q4azxk6wdy8phtv, q4azxk6wdy8phtv, (VARIANT * sheetName)) {
  frame::ProcedureEntry([&] {
    // TextArguments turns the VARIANT into a text reference that lives until the lambda returns,
    // long enough for ShowOnlySheet, which takes a BSTR reference.
    frame::TextArguments<1> texts({sheetName});
    frame::ShowOnlySheet(*texts[0]);
  });
}

TORVANE_ENTRY(void, w1yhjz8cwvo, w1yhjz8cwvo, ()) {
  frame::ProcedureEntry([] { frame::ShowOnlyHomeSheet(); });
}

TORVANE_ENTRY(void, g5br84l48v3, g5br84l48v3, ()) {
  frame::ProcedureEntry([] { frame::ShowOutputSheets(); });
}

TORVANE_ENTRY(void, p5m86btbmg, p5m86btbmg, ()) {
  // The Boolean that DeleteOutputSheets returns is dropped, so this entry gives its caller nothing
  // back.
  frame::ProcedureEntry([] { frame::DeleteOutputSheets(); });
}

TORVANE_ENTRY(void, f1n0xq0a6j6lr, f1n0xq0a6j6lr, (VARIANT * firstSheet, VARIANT* secondSheet)) {
  frame::ProcedureEntry([&] {
    // Required unwraps both VARIANT pointers, which then name the two sheets that stay hidden.
    frame::ShowAllSheetsExcept(frame::Required(firstSheet), frame::Required(secondSheet));
  });
}

TORVANE_ENTRY(void, v2kpgo4h, v2kpgo4h, ()) {
  frame::ProcedureEntry([] { frame::HideAllForms(); });
}
