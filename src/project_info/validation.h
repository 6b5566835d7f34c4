// The checks of the project-information form before the user leaves it: the
// member designation (it later names the PDF file) and the revision table.
#pragma once

#include "runtime/operation_table.h"

namespace torvane::project_info {

// InputErrorFlag becomes 0, or 1 after the first failed check, which is
// reported: a designation that contains one of \ / : * ? " < > | or does not
// start and end with a letter or digit (the message refocuses txtMemDes a
// second after OK); or the first failed revision rule (the message moves the
// focus to cmdDef after OK). Changes no control.
void ValidateProjectInfo(FormInstanceRecord* form);

}  // namespace torvane::project_info
