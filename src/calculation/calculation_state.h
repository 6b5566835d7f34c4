// The module-level variables of the calculation: CurrentProjectInfo, the
// project information of the last Calculate run, which the output sheets and
// the PDF file name are made from. Every reset of the module-level state sets
// it back to False, 0 and the null string.
#pragma once

#include <array>
#include <cstdint>

#include "calculation/project_info.h"
#include "platform/automation/owners.h"

namespace torvane::calculation {

struct ProjectInfoValues {
  struct Revision {
    std::int16_t included = 0;
    std::int16_t number = 0;
    std::array<automation::Text, kRevisionTextCount> texts;
  };
  std::int16_t skipFlag = 0;
  std::array<automation::Text, kHeaderTextCount> headerTexts;
  std::array<Revision, kRevisionCount> revisions;

  ProjectInfoRefs refs();
  // Every value back to its initial state (False, 0, the null string).
  void clear();
};

ProjectInfoValues& CurrentProjectInfo();

}  // namespace torvane::calculation
