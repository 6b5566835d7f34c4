// The layout of the host workbook: its sheets, their controls, and the form
// fmProInf, as data.
#pragma once

#include <span>
#include <string_view>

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
};

std::span<const SheetLayout> Sheets();
std::span<const ControlLayout> LoadCasesControls();
// The project data controls and sheet-number boxes of sheet "Master".
std::span<const ControlLayout> MasterControls();
// The controls of fmProInf: the 28 value controls, cmdDef and cmdNex.
std::span<const ControlLayout> ProjectInfoFormControls();
// The factory defaults of sheet "ProInf_Default", rows 3 to 45 of column B, in
// the order of sheet "FormData": a text, or a Boolean when `isBoolean`.
struct DefaultCell {
  std::u16string_view text;
  bool isBoolean;
  bool flag;
};
std::span<const DefaultCell> FactoryDefaults();

}  // namespace host_workbook
