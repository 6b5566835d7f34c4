// Questions about the workbook's loaded forms. Names and type names compare
// exactly, case-sensitive; walks stop at the first match.
#pragma once

#include "host/host.h"

namespace torvane::frame {

// True when at least one form is loaded.
bool AnyFormLoaded();
// The first loaded form whose Name is `formName`, or Nothing.
host::Object FindLoadedForm(BSTR& formName);
// True when a form of the class fmProInf is loaded.
bool IsProjectInfoFormLoaded();
// True when a loaded form is visible.
bool IsAnyFormVisible();

}  // namespace torvane::frame
