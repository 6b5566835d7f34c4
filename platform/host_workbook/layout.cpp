/*
 * Holds the host workbook's layout as constexpr tables and hands each out as a span. The tables
 * give sheets with their visibility, controls with a name, type and bounds, and the defaults of
 * sheet "ProInf_Default". The tables for "Master" and the form list the same 28 value controls in
 * the same order, so an index into one matches the other.
 */
#include "layout.h"

namespace host_workbook {
namespace {

using excel::ControlType;
using excel::SheetVisibility;

// Six sheets in a fixed order: three visible (Torvane, Load Cases, LOAD COMB) and three hidden.
constexpr SheetLayout kSheets[] = {
    {u"Torvane", SheetVisibility::Visible},       {u"Load Cases", SheetVisibility::Visible},
    {u"Master", SheetVisibility::Hidden},         {u"FormData", SheetVisibility::Hidden},
    {u"ProInf_Default", SheetVisibility::Hidden}, {u"LOAD COMB", SheetVisibility::Visible},
};

// All five share the second number, 10. Each first number clears the one before it plus its third:
// 560 + 150 = 710 < 720, 720 + 40 = 760 < 770, 770 + 60 = 830 < 840, and 840 + 80 = 920 < 930.
constexpr ControlLayout kLoadCasesControls[] = {
    {u"cmbDesCod", ControlType::ComboBox, {560, 10, 150, 18}},
    {u"cmbComCha", ControlType::ComboBox, {720, 10, 40, 18}},
    {u"chkPdf", ControlType::CheckBox, {770, 10, 60, 18}},
    {u"cmdCal", ControlType::CommandButton, {840, 10, 80, 22}},
    {u"cmdClr", ControlType::CommandButton, {930, 10, 80, 22}},
};

// The project data table sits to the right of the 20 combinations.
constexpr ControlLayout kMasterControls[] = {
    {u"chkSki", ControlType::CheckBox, {400, 40, 60, 14}},
    {u"txtCliNam", ControlType::TextBox, {400, 60, 160, 14}},
    {u"txtProNum", ControlType::TextBox, {400, 76, 160, 14}},
    {u"txtDocNum", ControlType::TextBox, {400, 92, 160, 14}},
    {u"txtProTit", ControlType::TextBox, {400, 108, 160, 14}},
    {u"txtStrNam", ControlType::TextBox, {400, 124, 160, 14}},
    {u"txtStrTyp", ControlType::TextBox, {400, 140, 160, 14}},
    {u"txtStrMem", ControlType::TextBox, {400, 156, 160, 14}},
    {u"txtLocGri", ControlType::TextBox, {400, 172, 160, 14}},
    {u"txtMemDes", ControlType::TextBox, {400, 188, 160, 14}},
    {u"chkYesNo1", ControlType::CheckBox, {400, 210, 20, 14}},
    {u"txtRevNum1", ControlType::TextBox, {422, 210, 20, 14}},
    {u"txtPreBy1", ControlType::TextBox, {444, 210, 30, 14}},
    {u"txtPreDat1", ControlType::TextBox, {476, 210, 50, 14}},
    {u"txtCheBy1", ControlType::TextBox, {528, 210, 30, 14}},
    {u"txtCheDat1", ControlType::TextBox, {560, 210, 50, 14}},
    {u"chkYesNo2", ControlType::CheckBox, {400, 226, 20, 14}},
    {u"txtRevNum2", ControlType::TextBox, {422, 226, 20, 14}},
    {u"txtPreBy2", ControlType::TextBox, {444, 226, 30, 14}},
    {u"txtPreDat2", ControlType::TextBox, {476, 226, 50, 14}},
    {u"txtCheBy2", ControlType::TextBox, {528, 226, 30, 14}},
    {u"txtCheDat2", ControlType::TextBox, {560, 226, 50, 14}},
    {u"chkYesNo3", ControlType::CheckBox, {400, 242, 20, 14}},
    {u"txtRevNum3", ControlType::TextBox, {422, 242, 20, 14}},
    {u"txtPreBy3", ControlType::TextBox, {444, 242, 30, 14}},
    {u"txtPreDat3", ControlType::TextBox, {476, 242, 50, 14}},
    {u"txtCheBy3", ControlType::TextBox, {528, 242, 30, 14}},
    {u"txtCheDat3", ControlType::TextBox, {560, 242, 50, 14}},
    {u"txtSheNum", ControlType::TextBox, {400, 270, 30, 14}},
    {u"txtTotSheNum", ControlType::TextBox, {440, 270, 30, 14}},
};

// The form's layout fits 600 by 400 points.
constexpr ControlLayout kFormControls[] = {
    {u"chkSki", ControlType::CheckBox, {12, 8, 120, 16}},
    {u"txtCliNam", ControlType::TextBox, {150, 30, 420, 16}},
    {u"txtProNum", ControlType::TextBox, {150, 50, 420, 16}},
    {u"txtDocNum", ControlType::TextBox, {150, 70, 420, 16}},
    {u"txtProTit", ControlType::TextBox, {150, 90, 420, 16}},
    {u"txtStrNam", ControlType::TextBox, {150, 110, 420, 16}},
    {u"txtStrTyp", ControlType::TextBox, {150, 130, 420, 16}},
    {u"txtStrMem", ControlType::TextBox, {150, 150, 420, 16}},
    {u"txtLocGri", ControlType::TextBox, {150, 170, 420, 16}},
    {u"txtMemDes", ControlType::TextBox, {150, 190, 420, 16}},
    {u"chkYesNo1", ControlType::CheckBox, {12, 230, 30, 16}},
    {u"txtRevNum1", ControlType::TextBox, {50, 230, 40, 16}},
    {u"txtPreBy1", ControlType::TextBox, {100, 230, 100, 16}},
    {u"txtPreDat1", ControlType::TextBox, {210, 230, 100, 16}},
    {u"txtCheBy1", ControlType::TextBox, {320, 230, 100, 16}},
    {u"txtCheDat1", ControlType::TextBox, {430, 230, 100, 16}},
    {u"chkYesNo2", ControlType::CheckBox, {12, 254, 30, 16}},
    {u"txtRevNum2", ControlType::TextBox, {50, 254, 40, 16}},
    {u"txtPreBy2", ControlType::TextBox, {100, 254, 100, 16}},
    {u"txtPreDat2", ControlType::TextBox, {210, 254, 100, 16}},
    {u"txtCheBy2", ControlType::TextBox, {320, 254, 100, 16}},
    {u"txtCheDat2", ControlType::TextBox, {430, 254, 100, 16}},
    {u"chkYesNo3", ControlType::CheckBox, {12, 278, 30, 16}},
    {u"txtRevNum3", ControlType::TextBox, {50, 278, 40, 16}},
    {u"txtPreBy3", ControlType::TextBox, {100, 278, 100, 16}},
    {u"txtPreDat3", ControlType::TextBox, {210, 278, 100, 16}},
    {u"txtCheBy3", ControlType::TextBox, {320, 278, 100, 16}},
    {u"txtCheDat3", ControlType::TextBox, {430, 278, 100, 16}},
    {u"cmdDef", ControlType::CommandButton, {370, 340, 100, 24}},
    {u"cmdNex", ControlType::CommandButton, {480, 340, 100, 24}},
};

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
// Pins the count to rows 3 to 45 (45 − 3 + 1 = 43): one skip flag, nine texts, then three
// revisions of eleven (six values and five enabled states). Only revision 1 starts checked with
// its boxes enabled.
static_assert(std::size(kFactoryDefaults) == 43);

}  // namespace

// Each accessor returns a span over an array with static storage, so the view never dangles and
// its size is the array's count.
std::span<const SheetLayout> Sheets() {
  return kSheets;
}
std::span<const ControlLayout> LoadCasesControls() {
  return kLoadCasesControls;
}
// There are thirty entries: chkSki, nine text boxes stepping 16 from 60 to 188, and the revision
// rows at 210, 226 and 242. The two sheet-number boxes follow at 270.
std::span<const ControlLayout> MasterControls() {
  return kMasterControls;
}
// The 28 value controls come in the same order as on "Master", followed by cmdDef and cmdNex. The
// revision rows sit 24 apart (230, 254, 278), and cmdNex reaches 480 + 100 = 580 and 340 + 24 =
// 364.
std::span<const ControlLayout> ProjectInfoFormControls() {
  return kFormControls;
}
// Every entry with isBoolean has an empty text and its value in `flag`, and every text entry has
// `flag` false.
std::span<const DefaultCell> FactoryDefaults() {
  return kFactoryDefaults;
}

}  // namespace host_workbook
