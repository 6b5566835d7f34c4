// The layout of the host workbook: its sheets, their controls, and the form
// fmProInf, as data.
#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/excel/excel.h"

namespace host_workbook {

struct SheetLayout {
  std::u16string_view name;
  excel::SheetVisibility visibility;
};

struct ControlLayout {
  std::u16string_view name;
  excel::ControlType type;
  excel::Bounds bounds;
  std::u16string_view caption = {};  // the host's default (the name) when empty
};

// Sheet "Master" as its designer made it (master_layout.cpp): column widths
// and row heights in points, borders and fills, the print area, the controls
// with their captions, the frame of the logo picture, the cells of the
// combinations, whose text the printed sheet draws smaller where it must, and
// the merged blocks that give each combination's line its room.
struct MasterDesign {
  std::span<const std::pair<std::int32_t, double>> columnWidths;
  std::span<const std::pair<std::int32_t, double>> rowHeights;
  std::span<const excel::AreaFormat> formats;
  excel::CellArea printArea;
  std::span<const ControlLayout> controls;
  excel::Bounds logo;
  excel::CellArea shrinkToFit;
  std::span<const excel::CellArea> merged;
};

std::span<const SheetLayout> Sheets();
std::span<const ControlLayout> LoadCasesControls();
const MasterDesign& Master();
// The controls of fmProInf: the 28 value controls, then its buttons.
std::span<const ControlLayout> ProjectInfoFormControls();
// The buttons of fmProInf: their captions and the procedure that a click runs,
// with the form as its argument or without one.
struct FormButton {
  std::u16string_view name;
  std::u16string_view caption;
  std::string_view procedure;
  bool takesForm;
  excel::Bounds bounds;
};
std::span<const FormButton> ProjectInfoFormButtons();
// The factory defaults of sheet "ProInf_Default", rows 3 to 45 of column B, in
// the order of sheet "FormData": a text, or a Boolean when `isBoolean`. They
// are the form's built-in defaults, which column A (the saved set) also holds
// until the user saves other values.
struct DefaultCell {
  std::u16string_view text;
  bool isBoolean;
  bool flag;
};
std::span<const DefaultCell> FactoryDefaults();

}  // namespace host_workbook
