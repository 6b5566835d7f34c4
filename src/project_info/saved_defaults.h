// The saved and the factory defaults of the project-information form, on
// sheet "ProInf_Default" of the bound workbook: rows 3 to 45 hold the 43
// stored items, column A the saved set, column B the factory set.
#pragma once

#include "runtime/operation_table.h"

namespace torvane::project_info {

// Each item of the form into column A, rows 3 to 45.
void SaveAsDefaults(FormInstanceRecord* form);
// Column A, or column B, into the form, rows 3 to 45 in order (Skip first, each
// revision's check box before its texts and its enabled states).
void LoadSavedDefaults(FormInstanceRecord* form);
void LoadOriginalDefaults(FormInstanceRecord* form);

}  // namespace torvane::project_info
