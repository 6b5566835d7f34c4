// Leaving the project-information form for sheet "Load Cases": the Next
// button, its proceed check, and the form's tips.
#pragma once

#include "runtime/operation_table.h"

namespace torvane::project_info {

// Skip ticked: moves on to "Load Cases" at once. Otherwise runs the checks and,
// when they pass, the proceed check.
void OnNextClick(FormInstanceRecord* form);
// Refuses, pointing to Skip, while Skip is unticked and the header boxes and
// revision row 1 (its tick and its five texts) are all empty; otherwise moves
// on: "Load Cases" alone and active with A3 selected, every form hidden.
void ProceedIfAnyFieldFilled(FormInstanceRecord* form);
// Shows the form's tips as a notice.
void ShowProjectInfoTips(FormInstanceRecord* form);

}  // namespace torvane::project_info
