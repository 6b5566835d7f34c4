// Entry point of the logo choice on fmProInf.
#include "frame/entry_arguments.h"
#include "project_info/logo_choice.h"

using namespace torvane;

TORVANE_ENTRY(void, h7w9pfpldnsb27a, i4cyceiwca0, (IDispatch * form)) {
  frame::FormProcedureEntry(
      form, [](FormInstanceRecord* record) { project_info::BrowseLogoFile(record); });
}
