// Assigning a text to a String variable: the variable receives a copy of the
// text, and what it held before is freed once the copy exists.
#pragma once

#include "host/host.h"

namespace torvane::frame {

void AssignText(BSTR& variable, BSTR text);
void AssignText(automation::Text& variable, BSTR text);

}  // namespace torvane::frame
