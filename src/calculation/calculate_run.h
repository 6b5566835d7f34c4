// The Calculate run: the input table of sheet "Load Cases" to output sheets,
// the logo and, when chkPdf is ticked, a PDF file.
#pragma once

namespace torvane::calculation {

// Returns when the user confirms "Load combinations generated!", or without
// output, after its message, when the old output sheets could not be replaced
// or the number of output sheets could not be worked out;
// a failed input check or Cancel at that message stops all running code.
void CalculateLoadCombinations();

}  // namespace torvane::calculation
