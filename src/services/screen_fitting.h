// Preparing a form before it is shown: scroll bars chosen by its size against
// two limits, its scroll area, and its place in the middle of the work area of
// the monitor nearest the host's window, pulled back inside that work area.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace torvane::frame {

// The form's Height and Width are never changed. When the monitor's work area
// cannot be measured, the form is centred on the application's usable area.
void FitFormToScreen(const host::Object& form, std::int32_t heightLimit, std::int32_t widthLimit);

}  // namespace torvane::frame
