// Storing the project information of fmProInf's default instance on sheet
// "FormData" (cells A1 to A43 of the active workbook) and restoring it.
#pragma once

namespace torvane::project_info {

// Each item's control property into its cell, A1 to A43 in order.
void WriteProjectInfoToFormData();
// Each cell into its control's property, A1 to A43 in order: Skip first, and
// in each revision row the check box before the texts and the enabled states,
// so that what a nested click handler changes is set again afterwards.
void ReadProjectInfoFromFormData();
// The writer and the reader with screen updating off.
void SaveProjectInfo();
void RestoreProjectInfo();

}  // namespace torvane::project_info
