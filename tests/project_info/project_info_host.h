// The host workbook bound to the library for the project-information form's
// scenarios: the form fmProInf as the workbook makes it, its entry points
// called as its events and buttons call them, message boxes answered from a
// script, and the 43 stored items read back from the sheets.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/message_box.h"
#include "tools/host_workbook/host_workbook.h"

namespace project_info_test {

using automation::Variant;

inline constexpr int kOk = 1;      // IDOK
inline constexpr int kCancel = 2;  // IDCANCEL

// The controls behind the 43 stored items, in their order, and whether the
// item is the control's enabled state rather than its value.
struct StoredItem {
  std::u16string control;
  bool isEnabledState;
};
const std::vector<StoredItem>& StoredItems();

// The 24 text boxes of the form (nine header boxes, then five per revision
// row), and the five boxes of one revision row.
extern const std::vector<std::u16string> kTextBoxes;
std::vector<std::u16string> RevisionBoxes(int row);

class ProjectInfoHost : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  host_workbook::HostWorkbook& workbook() { return *workbook_; }
  const host_workbook::Library& library() { return workbook_->library(); }
  excel::Worksheet& sheet(std::u16string_view name) { return workbook_->sheet(name); }
  excel::Recorder& recorder() { return workbook_->application().recorder(); }
  bool screenUpdating() { return workbook_->application().flags().screenUpdating; }

  // The loaded fmProInf, made and loaded when there is none.
  excel::UserForm& form();
  excel::Control& control(std::u16string_view name);
  // Runs a form procedure's entry point on the loaded fmProInf.
  void callOnForm(std::string_view procedure);
  // The user's hand on the form.
  void type(std::u16string_view box, std::u16string text);
  void tick(std::u16string_view box, bool ticked);

  // The state of the form as the 43 items: texts for the values of text boxes,
  // "True"/"False" for check boxes and enabled states.
  std::vector<std::u16string> formItems();
  // A cell as text ("True"/"False" for a Boolean, "<empty>" when empty).
  std::u16string cell(std::u16string_view sheetName, std::int32_t row, std::int32_t column);

  excel::ScriptedUser& user() { return user_; }
  void expectBox(std::u16string text, int answer) {
    user_.answerMessageBox(std::move(text), answer);
  }
  const std::vector<windows::MessageBoxRecord>& boxes() const {
    return windows::ShownMessageBoxes();
  }

 private:
  std::unique_ptr<host_workbook::HostWorkbook> workbook_;
  excel::ScriptedUser user_;
};

}  // namespace project_info_test
