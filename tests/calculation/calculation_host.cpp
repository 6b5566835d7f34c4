#include "calculation_host.h"

#include <cstdio>
#include <fstream>

namespace calculation_test {

TemporaryFolder::TemporaryFolder() {
  static int next = 0;
  path_ = std::filesystem::temp_directory_path() /
          ("torvane-calculation-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
  std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

CalculationHost::CalculationHost() = default;

host_workbook::Options CalculationHost::options() {
  host_workbook::Options options;
  options.folder = folder.path();
  return options;
}

void CalculationHost::SetUp() {
  windows::ClearShownMessageBoxes();
  workbook_ = std::make_unique<host_workbook::HostWorkbook>(options());
  workbook_->application().setUser(&user_);
  user_.takeMessageBoxes();
  // A run makes some 150,000 host calls; tests that look at them switch it on.
  recorder().setRecording(false);
  ASSERT_EQ(workbook_->bind(), 1);
}

void CalculationHost::TearDown() {
  EXPECT_THAT(user_.problems(), ::testing::IsEmpty());
  workbook_.reset();
}

void CalculationHost::typeRow(std::int32_t row, std::u16string number,
                              const std::vector<Slot>& slots) {
  if (!number.empty()) workbook_->typeIntoCell(u"Load Cases", row, 2, number);
  for (std::size_t s = 0; s < slots.size(); ++s) {
    const auto column = static_cast<std::int32_t>(3 * (s + 1));
    const Slot& slot = slots[s];
    if (!slot.type.empty()) workbook_->typeIntoCell(u"Load Cases", row, column, slot.type);
    if (!slot.number.empty()) workbook_->typeIntoCell(u"Load Cases", row, column + 1, slot.number);
    if (!slot.factor.empty()) workbook_->typeIntoCell(u"Load Cases", row, column + 2, slot.factor);
  }
}

void CalculationHost::typeRows(std::int32_t lastRow) {
  for (std::int32_t row = 3; row <= lastRow; ++row)
    typeRow(row, automation::Widen(std::to_string(1000 + row - 2)), {{u"DL", u"101", u"1.2"}});
}

void CalculationHost::chooseCommentCharacter(std::u16string text) {
  workbook_->setControlText(u"Load Cases", u"cmbComCha", std::move(text));
}

void CalculationHost::calculateAnswering(int answer) {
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
  if (workbook_->projectInfoForm() == nullptr) workbook_->makeProjectInfoForm()->load();
  return *workbook_->projectInfoForm();
}

void CalculationHost::setFormText(std::u16string_view control, std::u16string text) {
  excel::Control* found = projectInfoForm().control(control);
  ASSERT_NE(found, nullptr) << automation::Narrow(control);
  found->setText(std::move(text));
}

void CalculationHost::setFormCheckBox(std::u16string_view control, bool ticked) {
  excel::Control* found = projectInfoForm().control(control);
  ASSERT_NE(found, nullptr) << automation::Narrow(control);
  found->setChecked(ticked);
}

std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  return output;
}

std::string PdfText(const std::filesystem::path& file, int page) {
  const std::string pages =
      page > 0 ? "-f " + std::to_string(page) + " -l " + std::to_string(page) + " " : "";
  return Shell("pdftotext -layout " + pages + "'" + file.string() + "' -");
}

int PdfPageCount(const std::filesystem::path& file) {
  const std::string info = Shell("pdfinfo '" + file.string() + "'");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

void WriteLogo(const std::filesystem::path& file) {
  static constexpr unsigned char kLogo[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x06, 0x08, 0x02, 0x00, 0x00, 0x00, 0x71,
      0x67, 0x48, 0xac, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x38,
      0x21, 0x27, 0x87, 0x15, 0x31, 0x0c, 0xa4, 0x04, 0x00, 0x69, 0x88, 0x30, 0xc1, 0x64, 0x85,
      0xa2, 0xe2, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(kLogo), sizeof kLogo);
}

}  // namespace calculation_test
