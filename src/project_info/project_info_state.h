// The module-level variables of the project-information logic.
#pragma once

#include <cstdint>

#include "platform/automation/owners.h"

namespace torvane::project_info {

// The logo picture file chosen on the form; when empty, the logo step takes
// the path kept in cell CV1 of sheet "FormData".
automation::Text& LogoPath();
// The sheet "ProInf_Default" as the defaults procedures last found it.
automation::ObjectRef<>& DefaultsSheet();
// The style of the revision-table message, as text ("64" once a rule failed).
automation::Text& ValidationMessageStyle();

}  // namespace torvane::project_info
