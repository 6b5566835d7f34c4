// The logo picture on the output sheets.
#pragma once

namespace torvane::calculation {

// Puts the picture LogoPath names (or, when it is empty, the one cell CV1 of
// sheet "FormData" names) into the shape picLogo of every worksheet of the
// workbook whose name begins "out" in any case. A missing or unusable picture
// ends the step quietly.
void ApplyLogoToOutputSheets();

}  // namespace torvane::calculation
