// Entry points of the defaults buttons of fmProInf.
#include "frame/entry_arguments.h"
#include "project_info/saved_defaults.h"

using namespace torvane;

// Each entry passes the form object to FormProcedureEntry, whose lambda receives the form's
// instance record. This one writes the form into column A.
TORVANE_ENTRY(void, e3p5nixh, d0imibpbzu9d, (IDispatch * form)) {
  frame::FormProcedureEntry(
      form, [](FormInstanceRecord* record) { project_info::SaveAsDefaults(record); });
}

// Fills the form from column A, the saved set.
TORVANE_ENTRY(void, v7sdieb6, n6bhe0i3wsznt0n, (IDispatch * form)) {
  frame::FormProcedureEntry(
      form, [](FormInstanceRecord* record) { project_info::LoadSavedDefaults(record); });
}

// Fills the form from column B, the factory set.
TORVANE_ENTRY(void, i1pj0sutqevtwc1, d1hm08js6hi, (IDispatch * form)) {
  frame::FormProcedureEntry(
      form, [](FormInstanceRecord* record) { project_info::LoadOriginalDefaults(record); });
}
