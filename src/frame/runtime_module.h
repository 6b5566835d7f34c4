// The loaded host runtime as the binding keeps it.
#pragma once

#include "platform/windows/win32.h"

namespace torvane::frame {

// The runtime's module handle; null while no runtime is loaded.
HMODULE RuntimeModule();
// The file name under which the runtime is loaded.
const char16_t* RuntimeFileName();

}  // namespace torvane::frame
