// The snapshot of the project-information form fmProInf into a ProjectInfo of
// the caller: each value read from its control, nothing checked or reported.
#pragma once

#include "calculation/project_info.h"

namespace torvane::calculation {

// Reads the 28 values from the default instance of fmProInf (created when
// there is none). A value that cannot be read or converted keeps what its
// variable held; an empty member-designation box gives "LC0".
void ReadProjectInfoFromForm(const ProjectInfoRefs& info);

}  // namespace torvane::calculation
