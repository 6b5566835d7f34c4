/*
 * Builds and tears down the workbook that each calculation test drives, and provides the helpers
 * the tests share. SetUp creates a HostWorkbook in the temporary folder from options(), attaches
 * the scripted user, and requires bind() to return 1. TearDown fails the test if the user
 * collected any problems, and only then destroys the workbook. The typing helpers fill the input
 * table of "Load Cases", and the reading helpers return sheet names, cell texts and control texts.
 * A message-box answer must be queued on the user before the library entry that shows the box is
 * called.
 */
#include "calculation_host.h"

#include <cstdio>
#include <fstream>

namespace calculation_test {

CalculationHost::CalculationHost() = default;

// Virtual so that a derived fixture can start from these options and change one field; SetUp calls
// it once, before the workbook exists.
host_workbook::Options CalculationHost::options() {
  host_workbook::Options options;
  options.folder = folder.path();
  return options;
}

void CalculationHost::SetUp() {
  // The shown-box list lives outside the fixture, so it is emptied first; boxes() then holds only
  // the boxes shown during this test.
  windows::ClearShownMessageBoxes();
  workbook_ = std::make_unique<host_workbook::HostWorkbook>(options());
  workbook_->application().setUser(&user_);
  user_.takeMessageBoxes();
  // A run makes some 150,000 host calls; tests that look at them switch it on.
  recorder().setRecording(false);
  // A fatal failure here makes gtest skip the test body, so no test runs against an unbound
  // library.
  ASSERT_EQ(workbook_->bind(), 1);
}

void CalculationHost::TearDown() {
  // Checked while the workbook still exists, before reset destroys it.
  EXPECT_THAT(user_.problems(), ::testing::IsEmpty());
  workbook_.reset();
}

void CalculationHost::typeRow(std::int32_t row, std::u16string number,
                              const std::vector<Slot>& slots) {
  // An empty number leaves column B untouched, so a row can be typed without its combination
  // number.
  if (!number.empty()) workbook_->typeIntoCell(u"Load Cases", row, 2, number);
  for (std::size_t s = 0; s < slots.size(); ++s) {
    // Slot s takes three columns starting at 3(s+1): slot 0 fills C, D, E (3 to 5) and slot 1
    // fills F, G, H (6 to 8).
    const auto column = static_cast<std::int32_t>(3 * (s + 1));
    const Slot& slot = slots[s];
    if (!slot.type.empty()) workbook_->typeIntoCell(u"Load Cases", row, column, slot.type);
    if (!slot.number.empty()) workbook_->typeIntoCell(u"Load Cases", row, column + 1, slot.number);
    if (!slot.factor.empty()) workbook_->typeIntoCell(u"Load Cases", row, column + 2, slot.factor);
  }
}

void CalculationHost::typeRows(std::int32_t lastRow) {
  // Row 3 gets combination "1001" and row 25 gets "1023"; each row has the single slot DL, 101,
  // 1.2.
  for (std::int32_t row = 3; row <= lastRow; ++row)
    typeRow(row, automation::Widen(std::to_string(1000 + row - 2)), {{u"DL", u"101", u"1.2"}});
}

void CalculationHost::chooseCommentCharacter(std::u16string text) {
  workbook_->setControlText(u"Load Cases", u"cmbComCha", std::move(text));
}

void CalculationHost::calculateAnswering(int answer) {
  // Queued before calculate(), because the box appears during that call.
  expectBox(u"Load combinations generated!", answer);
  calculate();
}

std::vector<std::u16string> CalculationHost::sheetNames() {
  std::vector<std::u16string> names;
  for (const auto& sheet : book().sheets()) names.push_back(sheet->name());
  return names;
}

std::vector<std::u16string> CalculationHost::visibleSheetNames() {
  std::vector<std::u16string> names;
  for (const auto& sheet : book().sheets())
    if (sheet->visible()) names.push_back(sheet->name());
  return names;
}

std::vector<std::u16string> CalculationHost::outputSheetNames() {
  std::vector<std::u16string> names;
  for (const auto& sheet : book().sheets())
    if (sheet->name().starts_with(u"Out")) names.push_back(sheet->name());
  return names;
}

std::u16string CalculationHost::cellText(std::u16string_view sheetName, std::int32_t row,
                                         std::int32_t column) {
  const auto text = automation::ToText(sheet(sheetName).value(row, column).get());
  // A value that cannot be read as text becomes a marker string instead of an empty one, so it
  // never passes a comparison with an empty cell.
  return text ? text.value : u"<not text>";
}

std::u16string CalculationHost::controlText(std::u16string_view sheetName,
                                            std::u16string_view control) {
  excel::Control* found = sheet(sheetName).control(control);
  return found != nullptr ? found->text() : u"<no control>";
}

bool CalculationHost::alertsOn() {
  return workbook_->application().flags().displayAlerts;
}

excel::UserForm& CalculationHost::projectInfoForm() {
  // Creates and loads the form only the first time; later calls reuse it, so texts set earlier
  // stay.
  if (workbook_->projectInfoForm() == nullptr) workbook_->makeProjectInfoForm()->load();
  return *workbook_->projectInfoForm();
}

void CalculationHost::setFormText(std::u16string_view control, std::u16string text) {
  excel::Control* found = projectInfoForm().control(control);
  // A failing ASSERT returns only from this helper, so the caller carries on; the message names
  // the missing control.
  ASSERT_NE(found, nullptr) << automation::Narrow(control);
  found->setText(std::move(text));
}

void CalculationHost::setFormCheckBox(std::u16string_view control, bool ticked) {
  excel::Control* found = projectInfoForm().control(control);
  ASSERT_NE(found, nullptr) << automation::Narrow(control);
  found->setChecked(ticked);
}

}  // namespace calculation_test
