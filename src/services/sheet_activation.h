// What activating a sheet does to the project-information form: an output
// sheet hides it, the home sheet shows it with the home sheet alone.
#pragma once

#include "host/host.h"

namespace torvane::frame {

void HandleSheetActivation(const host::Object& sheet);

}  // namespace torvane::frame
