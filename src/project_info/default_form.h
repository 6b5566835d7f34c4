// The form object of fmProInf's default instance, as the module procedures of
// the project information reach it.
#pragma once

#include "host/host.h"

namespace torvane::project_info {

// The default instance's form object, created through the workbook's object
// factory when none is held; Nothing when no instance could be made.
host::Object DefaultProjectInfoForm();

// The form object that a form procedure's record refers to.
host::Object FormOf(const FormInstanceRecord* record);

}  // namespace torvane::project_info
