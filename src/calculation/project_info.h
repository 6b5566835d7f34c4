// The project information (ProjectInfo) as the calculation hands it around:
// references to its 28 variables in the type's order. The names of the
// controls that show each value come from the project information.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/automation/types.h"
#include "project_info/project_info_controls.h"

namespace torvane::calculation {

using project_info::kHeaderTextCount;
using project_info::kProjectInfoControls;
using project_info::kRevisionCount;
using project_info::kRevisionTextCount;
using project_info::ProjectInfoControls;

// The flags and revision numbers (16-bit), and the texts.
inline constexpr std::size_t kProjectInfoNumberCount = 1 + 2 * kRevisionCount;
inline constexpr std::size_t kProjectInfoTextCount =
    kHeaderTextCount + kRevisionTextCount * kRevisionCount;

// References to the variables of one ProjectInfo: the skip flag, the nine
// header texts (client name to member designation), then per revision its
// included flag, its number and its four texts (prepared by, prepared date,
// checked by, checked date).
struct ProjectInfoRefs {
  struct Revision {
    std::int16_t* included;
    std::int16_t* number;
    std::array<BSTR*, kRevisionTextCount> texts;
  };
  std::int16_t* skipFlag;
  std::array<BSTR*, kHeaderTextCount> headerTexts;
  std::array<Revision, kRevisionCount> revisions;

  BSTR& memberDesignation() const { return *headerTexts.back(); }
};

// The references from an entry point's arguments: `numbers` are the skip flag
// and the included flag and number of each revision; `texts` the 21 texts in
// the type's order.
ProjectInfoRefs ProjectInfoFromArguments(
    const std::array<std::int16_t*, kProjectInfoNumberCount>& numbers,
    std::span<BSTR* const, kProjectInfoTextCount> texts);

}  // namespace torvane::calculation
