// The deferred refocus: a message box whose OK asks the application's timer to
// run the workbook's procedure "RefocusAnyControl" a second later, which calls
// back to move the focus to the control that the message was about.
#pragma once

#include "host/host.h"

namespace torvane::frame {

// Shows the box; remembers the control's Parent whatever the answer, and on OK
// also its Name, and requests the timer run.
void ShowMessageAndRefocusA(const VARIANT& prompt, const VARIANT& style,
                            const host::Object& control);
void ShowMessageAndRefocusB(const VARIANT& prompt, const VARIANT& style,
                            const host::Object& control);
// Moves the focus to the remembered control, when a parent is remembered.
void RefocusAnyControlA();
void RefocusAnyControlB();

}  // namespace torvane::frame
