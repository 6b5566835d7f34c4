// The project information (ProjectInfo) as the calculation hands it around:
// references to its 28 variables in the type's order, and the names of the
// controls that show each value, on the form fmProInf and on every output
// sheet alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "frame/text_ids.h"
#include "platform/automation/types.h"

namespace torvane::calculation {

inline constexpr std::size_t kHeaderTextCount = 9;
inline constexpr std::size_t kRevisionTextCount = 4;
inline constexpr std::size_t kRevisionCount = 3;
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

// The names of the controls of each value, in the same layout.
struct ProjectInfoControls {
  struct Revision {
    TextId included;
    TextId number;
    std::array<TextId, kRevisionTextCount> texts;
  };
  TextId skipFlag;
  std::array<TextId, kHeaderTextCount> headerTexts;
  std::array<Revision, kRevisionCount> revisions;
};

inline constexpr ProjectInfoControls kProjectInfoControls{
    TextId::SkipCheckBox,
    {TextId::ClientNameBox, TextId::ProjectNumberBox, TextId::DocumentNumberBox,
     TextId::ProjectTitleBox, TextId::StructureNameBox, TextId::StructureTypeBox,
     TextId::StructuralMemberBox, TextId::LocationGridBox, TextId::MemberDesignationBox},
    {{{TextId::Revision1CheckBox,
       TextId::Revision1NumberBox,
       {TextId::Revision1PreparedByBox, TextId::Revision1PreparedDateBox,
        TextId::Revision1CheckedByBox, TextId::Revision1CheckedDateBox}},
      {TextId::Revision2CheckBox,
       TextId::Revision2NumberBox,
       {TextId::Revision2PreparedByBox, TextId::Revision2PreparedDateBox,
        TextId::Revision2CheckedByBox, TextId::Revision2CheckedDateBox}},
      {TextId::Revision3CheckBox,
       TextId::Revision3NumberBox,
       {TextId::Revision3PreparedByBox, TextId::Revision3PreparedDateBox,
        TextId::Revision3CheckedByBox, TextId::Revision3CheckedDateBox}}}},
};

}  // namespace torvane::calculation
