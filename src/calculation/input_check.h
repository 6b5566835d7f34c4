// The input check and the combination count of the Calculate run.
#pragma once

#include <cstdint>

namespace torvane::calculation {

inline constexpr std::int16_t kMaxCombinationCount = 500;

// Checks that row 3 of sheet "Load Cases" names a load number. When it names
// none, it shows "Min. 1 load case for 1st load comb is required!", brings the
// user back to sheet "Load Cases" and stops all running code. Otherwise it
// sets `combinationCount` to the number of rows from row 3 down to the row
// before the first empty cell of column B among rows 4 to 503: 1 to 500, and
// 500 when none of those cells is empty.
void CheckAndCountCombinations(std::int16_t& combinationCount);

}  // namespace torvane::calculation
