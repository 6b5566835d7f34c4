// The lock and restore of the host's user interface: while the workbook is
// open the sheet-tab menu and the control toolbox are disabled, the ribbon
// macro is run and the window headings are hidden; the restore gives all of
// that back and, in its resetting form, stores the project information and
// unloads every loaded form. Neither touches full screen or the window state.
#pragma once

#include <cstdint>

#include "frame/text_ids.h"

namespace torvane::workbook {

// Does nothing while a reset runs or while the host is in cut or copy mode.
void LockHostInterface();
// `resetData` is a 16-bit Boolean (-1 True, 0 False).
void RestoreHostInterface(std::int16_t resetData);
void RestoreHostInterfaceAndReset();
void RestoreHostInterfaceOnly();

// The settings of the lock that the start-up applies too, one call each.
void DisableCommandBar(TextId bar);
void RunLockRibbonMacro();

}  // namespace torvane::workbook
