// The comment character that leads every combination header: the text of the
// list cmbComCha of sheet "Load Cases", taken whole.
#pragma once

#include "platform/automation/types.h"

namespace torvane::calculation {

// Sets `commentCharacter` to the list's text; when the sheet or the list
// cannot be reached it keeps its value.
void ReadCommentCharacter(BSTR& commentCharacter);

}  // namespace torvane::calculation
