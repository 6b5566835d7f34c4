// The Clear button of sheet "Load Cases".
#pragma once

namespace torvane::calculation {

// Empties the input table and sheet "LOAD COMB" and unticks chkPdf; output
// sheets, lists and the program's variables stay as they are.
void ClearLoadCasesSheet();

}  // namespace torvane::calculation
