// The logo choice on fmProInf: the user picks a picture file in the host's
// file dialog; its path becomes LogoPath.
#pragma once

#include "runtime/operation_table.h"

namespace torvane::project_info {

// Shows the file picker; a chosen file's path goes into LogoPath, Cancel keeps
// it. No error mode: a failing step ends the procedure.
void BrowseLogoFile(FormInstanceRecord* form);

}  // namespace torvane::project_info
