/*
 * Defines the item tables and the ProjectInfoHost fixture that the project-information tests build
 * on. StoredItems sets out the 43 items as Skip, nine header boxes, then for each revision row its
 * tick, five values and five enabled states (1 + 9 + 3 × 11 = 43). formItems and the "FormData"
 * rows both follow this one order. SetUp makes the host workbook, hands it the scripted user and
 * binds it, and TearDown fails on any problem the user recorded. form() loads fmProInf on first
 * use, so any helper that reaches a control may create the form.
 */
#include "project_info_host.h"

namespace project_info_test {

const std::vector<std::u16string> kTextBoxes = {
    u"txtCliNam",  u"txtProNum",  u"txtDocNum",  u"txtProTit",  u"txtStrNam",  u"txtStrTyp",
    u"txtStrMem",  u"txtLocGri",  u"txtMemDes",  u"txtRevNum1", u"txtPreBy1",  u"txtPreDat1",
    u"txtCheBy1",  u"txtCheDat1", u"txtRevNum2", u"txtPreBy2",  u"txtPreDat2", u"txtCheBy2",
    u"txtCheDat2", u"txtRevNum3", u"txtPreBy3",  u"txtPreDat3", u"txtCheBy3",  u"txtCheDat3"};

std::vector<std::u16string> RevisionBoxes(int row) {
  // The digit comes from u'0' + row, so only rows 1 to 9 give a digit; row 2 gives "2".
  const std::u16string n(1, static_cast<char16_t>(u'0' + row));
  return {u"txtRevNum" + n, u"txtPreBy" + n, u"txtPreDat" + n, u"txtCheBy" + n, u"txtCheDat" + n};
}

const std::vector<StoredItem>& StoredItems() {
  // Built on the first call and then kept for the rest of the process.
  static const std::vector<StoredItem> items = [] {
    std::vector<StoredItem> list{{u"chkSki", false}};
    for (std::size_t i = 0; i < 9; ++i) list.push_back({kTextBoxes[i], false});
    for (int row = 1; row <= 3; ++row) {
      list.push_back({u"chkYesNo" + std::u16string(1, static_cast<char16_t>(u'0' + row)), false});
      for (const auto& box : RevisionBoxes(row)) list.push_back({box, false});
      // Enabled states follow the same row's values. Row 1 therefore holds items 11 (its tick),
      // 12–16 (its values) and 17–21 (its enabled states).
      for (const auto& box : RevisionBoxes(row)) list.push_back({box, true});
    }
    return list;
  }();
  return items;
}

void ProjectInfoHost::SetUp() {
  // Cleared before the workbook exists, so boxes() holds only the boxes shown in this test.
  windows::ClearShownMessageBoxes();
  workbook_ = std::make_unique<host_workbook::HostWorkbook>();
  workbook_->application().setUser(&user_);
  user_.takeMessageBoxes();
  // Binding must return 1; if it does not, the test stops before its body runs.
  ASSERT_EQ(workbook_->bind(), 1);
}

void ProjectInfoHost::TearDown() {
  EXPECT_THAT(user_.problems(), ::testing::IsEmpty());
  workbook_.reset();
}

excel::UserForm& ProjectInfoHost::form() {
  if (workbook_->projectInfoForm() == nullptr) workbook_->makeProjectInfoForm()->load();
  return *workbook_->projectInfoForm();
}

excel::Control& ProjectInfoHost::control(std::u16string_view name) {
  excel::Control* found = form().control(name);
  // An unknown name throws instead of returning null, so a misspelled control fails the test at
  // once.
  if (found == nullptr) throw std::runtime_error("no control " + automation::Narrow(name));
  return *found;
}

void ProjectInfoHost::callOnForm(std::string_view procedure) {
  library().call(procedure, static_cast<IDispatch*>(&form()));
}

void ProjectInfoHost::type(std::u16string_view box, std::u16string text) {
  control(box).setText(std::move(text));
}

void ProjectInfoHost::tick(std::u16string_view box, bool ticked) {
  control(box).setChecked(ticked);
}

std::vector<std::u16string> ProjectInfoHost::formItems() {
  std::vector<std::u16string> items;
  for (const StoredItem& item : StoredItems()) {
    const excel::Control& c = control(item.control);
    if (item.isEnabledState) {
      items.push_back(c.enabled() ? u"True" : u"False");
    } else if (c.type() == excel::ControlType::CheckBox) {
      items.push_back(c.checked() ? u"True" : u"False");
    } else {
      items.push_back(c.text());
    }
  }
  return items;
}

std::u16string ProjectInfoHost::cell(std::u16string_view sheetName, std::int32_t row,
                                     std::int32_t column) {
  const Variant value = sheet(sheetName).value(row, column);
  // Empty cells read as "<empty>" and Booleans as "True"/"False", which lets cells be compared
  // with formItems texts.
  if (value.isEmpty()) return u"<empty>";
  if (value.type() == VT_BOOL) return value.get().boolVal ? u"True" : u"False";
  const auto text = automation::ToText(value.get());
  // A value that has no text form becomes "<not text>".
  return text ? text.value : u"<not text>";
}

}  // namespace project_info_test
