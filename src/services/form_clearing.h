// Emptying the input controls of forms: one form or container with everything
// nested in it, the inputs of every loaded form, or every combo box list.
// Control kinds are the host's type names, compared exactly.
#pragma once

#include "host/host.h"

namespace torvane::frame {

// Runs ClearContainerControls on the form or container.
void ClearFormControls(const host::Object& container);
// Text boxes get an empty Text, combo boxes an empty Value (their lists stay);
// frames, multi-pages and pages are cleared in turn, depth first.
void ClearContainerControls(const host::Object& container);
// On every loaded form: text and combo boxes get an empty Value, check boxes False.
void ClearAllFormInputs();
// On every loaded form: every combo box list is emptied.
void ClearAllFormComboLists();

}  // namespace torvane::frame
