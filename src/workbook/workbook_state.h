// The module-level variables of the workbook's start-up and of the lock and
// restore of the host's interface. Every reset of the module-level state sets
// them back to False.
#pragma once

#include <cstdint>

namespace torvane::workbook {

// True (-1) while a resetting restore stores the project information and
// unloads the forms; the lock and a second reset do nothing meanwhile.
std::int16_t& ResetInProgress();
// Kept with the other flags; nothing sets it True and the lock does not read it.
std::int16_t& LockSuspended();

}  // namespace torvane::workbook
