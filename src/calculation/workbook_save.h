// Saving the active workbook with the host's alerts off.
#pragma once

namespace torvane::calculation {

// Saves the active workbook in place, or, when it was never saved, under
// "C:\YourPath\YourFile.xlsm". The alerts end on, also when the save fails;
// nothing is shown.
void SaveWorkbook();

}  // namespace torvane::calculation
