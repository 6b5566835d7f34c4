// The lock and restore of the host's user interface.
#pragma once

namespace torvane::workbook {

// Gives the host's interface back and, unless a reset is running, stores the
// project information and unloads every loaded form.
void RestoreHostInterfaceAndReset();

}  // namespace torvane::workbook
