// The two pages of tips of sheet "Load Cases", each a box with OK and Cancel:
// Cancel takes the user to "Load Cases" alone and stops all running code.
#pragma once

#include <string>

namespace torvane::frame {

void ShowLoadCasesTips();

// The texts of the two pages, as they are shown.
std::u16string LoadCasesTipsPage1();
std::u16string LoadCasesTipsPage2();

}  // namespace torvane::frame
