// The eight design-code sample sets as data: per set its base number and its
// runs of rows with the load-factor text of each slot ("" leaves the slot
// alone). Factor texts are kept exactly as the sets use them: "1" and "1.0"
// are different values and both occur.
#include <array>

#include "samples/design_code_sets.h"

namespace torvane::samples {
namespace {

// {first row, last row, {dead load, imposed load, wind, seismic}}
constexpr SampleRun kAsdSampleRuns[] = {
    {3, 3, {"1.0", "", "", ""}},     {4, 4, {"1.0", "1.0", "", ""}},
    {5, 12, {"1.0", "", "1.0", ""}}, {13, 20, {"1.0", "1.0", "1.0", ""}},
    {21, 24, {"1.0", "", "", "1"}},
};

// Covers rows 3 to 33 with no gap: each run starts one row after the previous one ends. For
// example, {6, 13} covers eight rows and {14, 21} the next eight.
constexpr SampleRun kAsdFactorSampleRuns[] = {
    {3, 3, {"1.0", "", "", ""}},      {4, 4, {"1.0", "1.0", "", ""}},
    {5, 5, {"1.0", "0.75", "", ""}},  {6, 13, {"1.0", "", "1.0", ""}},
    {14, 21, {"0.6", "", "1.0", ""}}, {22, 29, {"1.0", "0.75", "0.75", ""}},
    {30, 31, {"1.0", "", "", "0.7"}}, {32, 33, {"0.6", "", "", "0.7"}},
};

// Rows 3 to 33. The imposed-load run spans two rows (4 and 5) and the wind run sixteen (6 to 21).
constexpr SampleRun kUnitFactorSampleRuns[] = {
    {3, 3, {"1.0", "", "", ""}},      {4, 5, {"1.0", "1.0", "", ""}},
    {6, 21, {"1.0", "", "1.0", ""}},  {22, 29, {"1.0", "1.0", "1.0", ""}},
    {30, 33, {"1.0", "", "", "1.0"}},
};

// Rows 3 to 24. Its seismic factor is the text "1", not "1.0".
constexpr SampleRun kLrfdSampleRuns[] = {
    {3, 3, {"1.4", "", "", ""}},     {4, 4, {"1.2", "1.6", "", ""}},
    {5, 12, {"0.9", "", "1.6", ""}}, {13, 20, {"1.2", "1.6", "0.8", ""}},
    {21, 22, {"1.2", "", "", "1"}},  {23, 24, {"0.9", "", "", "1"}},
};

// Rows 3 to 34, the longest span together with the IS sets. Only run {29, 30} fills imposed load
// and seismic together.
constexpr SampleRun kIbcAsdSampleRuns[] = {
    {3, 3, {"1.0", "", "", ""}},           {4, 4, {"1.0", "1.0", "", ""}},
    {5, 12, {"1.0", "", "0.6", ""}},       {13, 20, {"0.6", "", "0.6", ""}},
    {21, 28, {"1.0", "0.75", "0.45", ""}}, {29, 30, {"1.0", "0.75", "", "0.525"}},
    {31, 32, {"1.0", "", "", "0.7"}},      {33, 34, {"0.6", "", "", "0.7"}},
};

// Rows 3 to 24, like the LRFD set, but with different factors in each run.
constexpr SampleRun kIbcLrfdSampleRuns[] = {
    {3, 3, {"1.4", "", "", ""}},       {4, 4, {"1.2", "1.6", "", ""}},
    {5, 12, {"0.9", "", "1.0", ""}},   {13, 20, {"1.2", "0.5", "1.0", ""}},
    {21, 22, {"1.2", "0.5", "", "1"}}, {23, 24, {"0.9", "", "", "1"}},
};

// Rows 3 to 34. The wind run {5, 20} covers sixteen rows, and run {33, 34} fills imposed load with
// seismic.
constexpr SampleRun kIsAsdSampleRuns[] = {
    {3, 3, {"1.0", "", "", ""}},      {4, 4, {"1.0", "1.0", "", ""}},
    {5, 20, {"1.0", "", "1.0", ""}},  {21, 28, {"1.0", "0.8", "0.8", ""}},
    {29, 32, {"1.0", "", "", "1.0"}}, {33, 34, {"1.0", "0.8", "", "0.8"}},
};

// Rows 3 to 34 in eight runs. Every non-empty factor is one of "1.5", "1.2" or "0.9".
constexpr SampleRun kIsLsmSampleRuns[] = {
    {3, 3, {"1.5", "", "", ""}},         {4, 4, {"1.5", "1.5", "", ""}},
    {5, 12, {"1.5", "", "1.5", ""}},     {13, 20, {"0.9", "", "1.5", ""}},
    {21, 28, {"1.2", "1.2", "1.2", ""}}, {29, 30, {"1.5", "", "", "1.5"}},
    {31, 32, {"0.9", "", "", "1.5"}},    {33, 34, {"1.2", "1.2", "", "1.2"}},
};

// Each entry pairs a name, a base number and its runs. TableOf indexes this array by the
// DesignCodeSet value, so the entries must stay in the enum's order. The size comes from
// kDesignCodeSets, so listing more entries than that does not compile.
constexpr std::array<DesignCodeSetTable, kDesignCodeSets.size()> kTables{{
    {"FillAsdSample", 1000, kAsdSampleRuns},
    {"FillAsdFactorSample", 2000, kAsdFactorSampleRuns},
    {"FillUnitFactorSample", 1000, kUnitFactorSampleRuns},
    {"FillLrfdSample", 2000, kLrfdSampleRuns},
    {"FillIbcAsdSample", 1000, kIbcAsdSampleRuns},
    {"FillIbcLrfdSample", 2000, kIbcLrfdSampleRuns},
    {"FillIsAsdSample", 1000, kIsAsdSampleRuns},
    {"FillIsLsmSample", 2000, kIsLsmSampleRuns},
}};

}  // namespace

// at checks the index, so a set value past the last entry throws std::out_of_range instead of
// reading outside the array.
const DesignCodeSetTable& TableOf(DesignCodeSet set) {
  return kTables.at(static_cast<std::size_t>(set));
}

}  // namespace torvane::samples
