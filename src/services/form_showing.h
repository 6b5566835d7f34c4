// Showing the workbook's forms: one form by name over the home sheet, a form
// modeless, and loading and opening the project-information form fmProInf.
#pragma once

#include "host/host.h"

namespace torvane::frame {

// Shows the home sheet alone, then shows the loaded form named `formName`
// modeless and hides every other loaded form. Loads nothing.
void ShowFormByName(BSTR& formName);
// Shows the form modeless.
void ShowFormModeless(const host::Object& form);
// Hands fmProInf's default instance (created when there is none) to the
// workbook's form loading; neither shows it nor touches the sheets.
void LoadProjectInfoForm();
// ShowFormByName with "fmProInf".
void OpenProjectInfoForm();
// Shows fmProInf's default instance modeless unless some form is visible.
void OpenProjectInfoFormModeless();
// ShowFormByName with "fmProInf" when no form is visible and fmProInf is loaded.
void ShowProjectInfoFormIfNoneVisible();
// ShowFormByName with "fmProInf" when no form is loaded (the home sheet alone).
void ShowHomeIfNoFormLoaded();

// The form object of fmProInf's default instance, created when there is none.
host::Object ProjectInfoForm();

}  // namespace torvane::frame
