#include "layout.h"

#include <array>
#include <utility>

namespace host_workbook {
namespace {

using excel::ControlType;
using excel::SheetVisibility;

constexpr SheetLayout kSheets[] = {
    {u"Torvane", SheetVisibility::Visible},       {u"Load Cases", SheetVisibility::Visible},
    {u"Master", SheetVisibility::Hidden},         {u"FormData", SheetVisibility::Hidden},
    {u"ProInf_Default", SheetVisibility::Hidden}, {u"LOAD COMB", SheetVisibility::Visible},
};

constexpr ControlLayout kLoadCasesControls[] = {
    {u"cmbDesCod", ControlType::ComboBox, {560, 10, 150, 18}},
    {u"cmbComCha", ControlType::ComboBox, {720, 10, 40, 18}},
    {u"chkPdf", ControlType::CheckBox, {770, 10, 60, 18}},
    {u"cmdCal", ControlType::CommandButton, {840, 10, 80, 22}},
    {u"cmdClr", ControlType::CommandButton, {930, 10, 80, 22}},
};

// The 28 controls that hold the project information, in its order: the skip
// flag, nine texts, then three revision rows of a check box and five texts.
// The form and the output-sheet template "Master" (master_layout.cpp) carry
// them under these names.
constexpr std::pair<std::u16string_view, ControlType> kProjectInfoControls[] = {
    {u"chkSki", ControlType::CheckBox},    {u"txtCliNam", ControlType::TextBox},
    {u"txtProNum", ControlType::TextBox},  {u"txtDocNum", ControlType::TextBox},
    {u"txtProTit", ControlType::TextBox},  {u"txtStrNam", ControlType::TextBox},
    {u"txtStrTyp", ControlType::TextBox},  {u"txtStrMem", ControlType::TextBox},
    {u"txtLocGri", ControlType::TextBox},  {u"txtMemDes", ControlType::TextBox},
    {u"chkYesNo1", ControlType::CheckBox}, {u"txtRevNum1", ControlType::TextBox},
    {u"txtPreBy1", ControlType::TextBox},  {u"txtPreDat1", ControlType::TextBox},
    {u"txtCheBy1", ControlType::TextBox},  {u"txtCheDat1", ControlType::TextBox},
    {u"chkYesNo2", ControlType::CheckBox}, {u"txtRevNum2", ControlType::TextBox},
    {u"txtPreBy2", ControlType::TextBox},  {u"txtPreDat2", ControlType::TextBox},
    {u"txtCheBy2", ControlType::TextBox},  {u"txtCheDat2", ControlType::TextBox},
    {u"chkYesNo3", ControlType::CheckBox}, {u"txtRevNum3", ControlType::TextBox},
    {u"txtPreBy3", ControlType::TextBox},  {u"txtPreDat3", ControlType::TextBox},
    {u"txtCheBy3", ControlType::TextBox},  {u"txtCheDat3", ControlType::TextBox},
};
constexpr std::size_t kHeaderControls = 10;  // the skip flag and the nine texts
constexpr std::size_t kRevisionColumns = 6;  // a check box and five texts
constexpr std::size_t kProjectInfoCount = std::size(kProjectInfoControls);

// Where the project-information controls stand: the header fields one under the
// other, then the revision rows, each row's six controls side by side.
struct Grid {
  double left;
  double top;
  double fieldWidth;
  double rowHeight;
  double revisionTop;
  double columnWidths[kRevisionColumns];
};

constexpr excel::Bounds PlaceOnGrid(const Grid& grid, std::size_t index) {
  const double height = grid.rowHeight - 2;
  if (index < kHeaderControls)
    return {grid.left, grid.top + grid.rowHeight * index, grid.fieldWidth, height};
  const std::size_t row = (index - kHeaderControls) / kRevisionColumns;
  const std::size_t column = (index - kHeaderControls) % kRevisionColumns;
  double left = grid.left;
  for (std::size_t c = 0; c < column; ++c) left += grid.columnWidths[c] + 2;
  return {left, grid.revisionTop + grid.rowHeight * row, grid.columnWidths[column], height};
}

template <std::size_t Extra>
constexpr std::array<ControlLayout, kProjectInfoCount + Extra> ProjectInfoLayout(
    const Grid& grid, const std::array<ControlLayout, Extra>& extra) {
  std::array<ControlLayout, kProjectInfoCount + Extra> controls{};
  for (std::size_t i = 0; i < kProjectInfoCount; ++i) {
    controls[i] = {kProjectInfoControls[i].first, kProjectInfoControls[i].second,
                   PlaceOnGrid(grid, i)};
  }
  for (std::size_t i = 0; i < Extra; ++i) controls[kProjectInfoCount + i] = extra[i];
  return controls;
}

// The buttons of fmProInf as the user guide names them, and what each runs.
constexpr FormButton kFormButtons[] = {
    {u"cmdNex", u"Next", "OnNextClick", true, {500, 340, 88, 24}},
    {u"cmdDef", u"Default", "LoadSavedDefaults", true, {12, 340, 88, 24}},
    {u"cmdSetDef", u"Set these values as default", "SaveAsDefaults", true, {104, 340, 150, 24}},
    {u"cmdFacSet", u"Restore factory settings", "LoadOriginalDefaults", true, {258, 340, 130, 24}},
    {u"cmdBuiDef", u"Built-in values", "SetBuiltInDefaults", false, {392, 340, 104, 24}},
    {u"cmdHelp", u"I need help", "ShowProjectInfoTips", true, {500, 10, 88, 24}},
    {u"cmdClr", u"Clear", "ClearProjectInfo", true, {500, 40, 88, 24}},
    {u"cmdLogo", u"Logo...", "BrowseLogoFile", true, {500, 70, 88, 24}},
};
constexpr std::size_t kFormButtonCount = std::size(kFormButtons);

constexpr std::array<ControlLayout, kFormButtonCount> FormButtonLayouts() {
  std::array<ControlLayout, kFormButtonCount> buttons{};
  for (std::size_t i = 0; i < kFormButtonCount; ++i)
    buttons[i] = {kFormButtons[i].name, ControlType::CommandButton, kFormButtons[i].bounds};
  return buttons;
}

// fmProInf: a layout that fits 600 by 400 points, with its buttons.
constexpr auto kFormControls = ProjectInfoLayout(
    Grid{12, 10, 420, 20, 230, {30, 40, 100, 100, 100, 100}}, FormButtonLayouts());

// The built-in defaults in the order of sheet "FormData": the skip flag, the
// nine texts, then per revision its six values and the enabled state of its
// five text boxes.
constexpr DefaultCell kFactoryDefaults[] = {
    {u"", true, false},
    {u"Dunmarrow Limited", false, false},
    {u"1031", false, false},
    {u"1031-CAL-ST-LC", false, false},
    {u"-", false, false},
    {u"Load Combinations", false, false},
    {u"Steel Design", false, false},
    {u"-", false, false},
    {u"-", false, false},
    {u"-", false, false},
    // Revision 1.
    {u"", true, true},
    {u"0", false, false},
    {u"KDV", false, false},
    {u"23-05-2017", false, false},
    {u"PLW", false, false},
    {u"23-05-2017", false, false},
    {u"", true, true},
    {u"", true, true},
    {u"", true, true},
    {u"", true, true},
    {u"", true, true},
    // Revision 2.
    {u"", true, false},
    {u"", false, false},
    {u"", false, false},
    {u"", false, false},
    {u"", false, false},
    {u"", false, false},
    {u"", true, false},
    {u"", true, false},
    {u"", true, false},
    {u"", true, false},
    {u"", true, false},
    // Revision 3.
    {u"", true, false},
    {u"", false, false},
    {u"", false, false},
    {u"", false, false},
    {u"", false, false},
    {u"", false, false},
    {u"", true, false},
    {u"", true, false},
    {u"", true, false},
    {u"", true, false},
    {u"", true, false},
};
static_assert(std::size(kFactoryDefaults) == 43);

}  // namespace

std::span<const SheetLayout> Sheets() {
  return kSheets;
}
std::span<const ControlLayout> LoadCasesControls() {
  return kLoadCasesControls;
}
std::span<const ControlLayout> ProjectInfoFormControls() {
  return kFormControls;
}
std::span<const FormButton> ProjectInfoFormButtons() {
  return kFormButtons;
}
std::span<const DefaultCell> FactoryDefaults() {
  return kFactoryDefaults;
}

}  // namespace host_workbook
