// The built-in defaults of the project-information form.
#pragma once

namespace torvane::project_info {

// Puts the built-in defaults into fmProInf's default instance (made when there
// is none): Skip unticked, the header texts, revision row 1 ticked, filled and
// enabled, rows 2 and 3 unticked, empty and disabled. Mode 2: a step that
// fails is skipped. Shows nothing; screen updating stays off.
void SetBuiltInDefaults();

}  // namespace torvane::project_info
