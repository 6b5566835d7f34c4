// A hook for tests: ReplaceFile writes through a named temporary, as it does
// where the folder's file system makes no file without a name (O_TMPFILE).
#pragma once

#include "platform/automation/types.h"

namespace excel {

// On: every temporary of ReplaceFile is a named `.~RANDOM.partial` file from
// the start; off (the default): one without a name where the system makes it.
TORVANE_PLATFORM_API void UseNamedTemporaries(bool on);

}  // namespace excel
