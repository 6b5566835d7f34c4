// The 43 stored items of the project-information form (ProjectInfoCells), in
// their fixed order: the skip flag, the nine header texts, then per revision
// its check box, its five texts and the enabled state of those five boxes.
// Sheet "FormData" holds item k in cell A<k>; sheet "ProInf_Default" holds it
// in row k + 2.
#pragma once

#include <array>
#include <cstddef>

#include "frame/text_ids.h"
#include "project_info/project_info_controls.h"

namespace torvane::project_info {

inline constexpr std::size_t kProjectInfoCellCount = 43;

struct ProjectInfoCell {
  TextId control;
  // The property stored: Value, or Enabled for the enabled items.
  TextId property;
  // The property that the reader of sheet "FormData" sets: Text for the client
  // name and the project number, the stored property otherwise.
  TextId formDataReaderProperty;
};

namespace detail {

constexpr std::array<ProjectInfoCell, kProjectInfoCellCount> MakeProjectInfoCells() {
  std::array<ProjectInfoCell, kProjectInfoCellCount> cells{};
  std::size_t k = 0;
  const auto add = [&](TextId control, TextId property) {
    cells[k++] = {control, property, property};
  };
  add(kProjectInfoControls.skipFlag, TextId::Value);
  for (TextId box : kProjectInfoControls.headerTexts) add(box, TextId::Value);
  for (const auto& revision : kProjectInfoControls.revisions) {
    add(revision.included, TextId::Value);
    add(revision.number, TextId::Value);
    for (TextId box : revision.texts) add(box, TextId::Value);
    add(revision.number, TextId::Enabled);
    for (TextId box : revision.texts) add(box, TextId::Enabled);
  }
  cells[1].formDataReaderProperty = TextId::Text;  // client name
  cells[2].formDataReaderProperty = TextId::Text;  // project number
  return cells;
}

}  // namespace detail

inline constexpr std::array<ProjectInfoCell, kProjectInfoCellCount> kProjectInfoCells =
    detail::MakeProjectInfoCells();

}  // namespace torvane::project_info
