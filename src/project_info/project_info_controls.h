// The names of the controls that hold the 28 values of the project
// information, by the same names on the form fmProInf and on every output
// sheet: the skip flag, the nine header texts (client name to member
// designation), then per revision its check box, its number and its four
// texts (prepared by, prepared date, checked by, checked date).
#pragma once

#include <array>
#include <cstddef>

#include "frame/text_ids.h"

namespace torvane::project_info {

inline constexpr std::size_t kHeaderTextCount = 9;
inline constexpr std::size_t kRevisionTextCount = 4;
inline constexpr std::size_t kRevisionCount = 3;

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

}  // namespace torvane::project_info
