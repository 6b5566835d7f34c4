// The module-level variables of the project-information logic.
#pragma once

#include <cstdint>

namespace torvane::project_info {

// 1 after a failed check of the project-information form, 0 otherwise.
std::int16_t& InputErrorFlag();

}  // namespace torvane::project_info
