// Emptying the input table of sheet "Load Cases" and the table of sheet
// "LOAD COMB", one cell at a time.
#pragma once

namespace torvane::calculation {

// Empties A3:W502 of sheet "Load Cases".
void ClearLoadCasesTable();
// Empties A3:C502 of sheet "LOAD COMB".
void ClearLoadCombSheet();

}  // namespace torvane::calculation
