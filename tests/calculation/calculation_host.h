// The host workbook bound to the library for the calculation's scenarios: the
// user types the input table and plays the message boxes from a script, the
// workbook's folder is a temporary one, and the output sheets are read back.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/windows/message_box.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "tools/host_workbook/host_workbook.h"

namespace calculation_test {

using automation::Variant;

// One load case of a row: load type, load number, factor (empty texts leave
// their cells empty).
struct Slot {
  std::u16string type;
  std::u16string number;
  std::u16string factor;
};

inline constexpr int kOk = 1;      // IDOK
inline constexpr int kCancel = 2;  // IDCANCEL

class CalculationHost : public ::testing::Test {
 protected:
  CalculationHost();
  void SetUp() override;
  void TearDown() override;

  host_workbook::HostWorkbook& workbook() { return *workbook_; }
  excel::Workbook& book() { return workbook_->workbook(); }
  excel::Worksheet& sheet(std::u16string_view name) { return workbook_->sheet(name); }
  excel::Recorder& recorder() { return workbook_->application().recorder(); }
  const host_workbook::Library& library() { return workbook_->library(); }

  // Types row `row` of sheet "Load Cases": the combination number in column B
  // and the slots from slot 1 on.
  void typeRow(std::int32_t row, std::u16string number, const std::vector<Slot>& slots);
  // Rows 3 to lastRow, combination 1000 + row - 2, slot 1 "DL", 101, "1.2".
  void typeRows(std::int32_t lastRow);
  void chooseCommentCharacter(std::u16string text);

  // The user's answers to the next message boxes, each expecting a text.
  excel::ScriptedUser& user() { return user_; }
  void expectBox(std::u16string text, int answer) {
    user_.answerMessageBox(std::move(text), answer);
  }
  const std::vector<windows::MessageBoxRecord>& boxes() const {
    return windows::ShownMessageBoxes();
  }

  void calculate() { library().call("CalculateLoadCombinations"); }
  // Calculate, answering "Load combinations generated!" with `answer`.
  void calculateAnswering(int answer);

  // The names of the workbook's sheets in tab order, and of the visible ones.
  std::vector<std::u16string> sheetNames();
  std::vector<std::u16string> visibleSheetNames();
  std::vector<std::u16string> outputSheetNames();
  std::u16string cellText(std::u16string_view sheetName, std::int32_t row, std::int32_t column);
  std::u16string controlText(std::u16string_view sheetName, std::u16string_view control);
  bool alertsOn();

  // Sets a control of the project-information form (created when needed).
  void setFormText(std::u16string_view control, std::u16string text);
  void setFormCheckBox(std::u16string_view control, bool ticked);
  excel::UserForm& projectInfoForm();

  virtual host_workbook::Options options();

  test_support::TempFolder folder{"torvane-calculation"};

 private:
  std::unique_ptr<host_workbook::HostWorkbook> workbook_;
  excel::ScriptedUser user_;
};

using test_support::PdfPageCount;
using test_support::PdfText;
using test_support::Shell;
using test_support::WriteLogo;

}  // namespace calculation_test
