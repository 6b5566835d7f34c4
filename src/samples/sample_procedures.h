// The procedures that write the sample sets into sheet "Load Cases".
#pragma once

#include "samples/design_code_sets.h"
#include "samples/sample_dispatch.h"

namespace torvane::samples {

// Writes one part of an oil-and-gas table (FillOgSerSample1..8, FillOgStrSample1..4).
void FillOgSerSample(int part);
void FillOgStrSample(int part);
// Writes one design-code set (FillAsdSample, FillLrfdSample, ...).
void FillDesignCodeSample(DesignCodeSet set);
// Runs the procedure that the dispatch names.
void RunSampleProcedure(SampleProcedure procedure);

// Empties the input table and writes the set of the design code chosen in cmbDesCod.
void FillSampleCombinations();
// Appends the design codes and the comment characters to their lists.
void FillLoadCaseDropDowns();

}  // namespace torvane::samples
