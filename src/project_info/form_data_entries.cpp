// Entry points of storing fmProInf on sheet "FormData" and restoring it.
#include "frame/entry_point.h"
#include "project_info/form_data.h"

using namespace torvane;

// Each entry runs its procedure through ProcedureEntry; this one saves inside an extra
// screen-updating-off frame.
TORVANE_ENTRY(void, s8g81hqjx, c4shto7fgqcg, ()) {
  frame::ProcedureEntry([] { project_info::SaveProjectInfo(); });
}

// The writer alone, without SaveProjectInfo's outer frame.
TORVANE_ENTRY(void, n4mx4derzas3, z0m9lxw98, ()) {
  frame::ProcedureEntry([] { project_info::WriteProjectInfoToFormData(); });
}

// Restores inside the extra frame.
TORVANE_ENTRY(void, z2hv05vjxzx2, t1rqv6sn, ()) {
  frame::ProcedureEntry([] { project_info::RestoreProjectInfo(); });
}

// The reader alone.
TORVANE_ENTRY(void, x1k7eqhbg, u6ithb5fcpx6, ()) {
  frame::ProcedureEntry([] { project_info::ReadProjectInfoFromFormData(); });
}
