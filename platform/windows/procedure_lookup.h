// A hook for tests: procedure names that GetProcAddress does not find, as if
// the library lacked them.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace windows {

// Replaces the set of unavailable names; an empty list makes every name available again.
TORVANE_PLATFORM_API void SetUnavailableProcedures(std::vector<std::string> names);

}  // namespace windows
