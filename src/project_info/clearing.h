// The Clear button of the project-information form.
#pragma once

#include "runtime/operation_table.h"

namespace torvane::project_info {

// Empties every text and combo box of the form (check boxes, captions and
// enabled states stay), the chosen logo LogoPath and the stored logo path in
// cell CV1 of sheet "FormData".
void ClearProjectInfo(FormInstanceRecord* form);

}  // namespace torvane::project_info
