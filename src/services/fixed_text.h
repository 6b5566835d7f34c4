// The host's fixed-decimals formatting lent to the workbook as a function.
#pragma once

#include "host/host.h"

namespace torvane::frame {

// The host's WorksheetFunction.Fixed(number, decimals), as the host answers it;
// Empty when the host refuses.
host::Value FixedText(float number, float& decimals);

}  // namespace torvane::frame
