// The host workbook bound to the library for the start-up and the lock and
// restore of the host's interface: the user plays the message boxes and the
// host's prompts from a script; tests open the workbook, call the entry points
// and read the host's state back.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/message_box.h"
#include "tools/host_workbook/host_workbook.h"

namespace startup_test {

inline constexpr int kOk = 1;      // IDOK
inline constexpr int kCancel = 2;  // IDCANCEL
inline constexpr int kYes = 6;     // IDYES
inline constexpr int kNo = 7;      // IDNO

inline constexpr char16_t kTitle[] = u"Quillmarsh Technologies";
inline constexpr char16_t kQuestion[] = u"Open application with the data last saved?";
inline constexpr char16_t kSaveChangesPrompt[] = u"Do you want to save the changes";

// The two guide pages as the user reads them.
std::u16string ExpectedUserGuidePage();
std::u16string ExpectedIntroductionPage();

class StartupHost : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new workbook, bound, in place of the one the test had.
  void startAfresh();

  host_workbook::HostWorkbook& workbook() { return *workbook_; }
  excel::Application& app() { return workbook_->application(); }
  excel::Workbook& book() { return workbook_->workbook(); }
  excel::Worksheet& sheet(std::u16string_view name) { return workbook_->sheet(name); }
  excel::Recorder& recorder() { return app().recorder(); }
  const host_workbook::Library& library() { return workbook_->library(); }
  excel::ScriptedUser& user() { return user_; }
  const std::vector<windows::MessageBoxRecord>& boxes() const {
    return windows::ShownMessageBoxes();
  }

  // Opens the workbook answering both guide pages with OK and the question
  // with `answer`.
  void openAnswering(int answer);

  // The entry points.
  void lock() { library().call("LockHostInterface"); }
  void restore(std::int16_t resetData) { library().call("RestoreHostInterface", resetData); }
  void restoreOnly() { library().call("RestoreHostInterfaceOnly"); }
  void restoreAndReset() {
    library().call("RestoreHostInterfaceAndReset", static_cast<void*>(nullptr));
  }

  // The host's state.
  std::vector<std::u16string> visibleSheetNames();
  std::u16string cellText(std::u16string_view sheetName, std::int32_t row, std::int32_t column);
  void setCell(std::u16string_view sheetName, std::int32_t row, std::int32_t column,
               std::u16string text);
  // The filled cells of a block of a sheet, as "A1" addresses.
  std::vector<std::string> filledCells(std::u16string_view sheetName, std::int32_t lastRow,
                                       std::int32_t lastColumn);
  // Sets a command bar's Enabled as the workbook's own code would.
  void setCommandBarEnabled(std::u16string_view bar, bool enabled);
  bool barEnabled(std::u16string_view bar) { return app().commandBarEnabled(bar); }
  // Switches the four flags that the restore switches on to `value`.
  void setFourFlags(bool value);
  bool fourFlagsOn();
  // The macro texts given to ExecuteExcel4Macro so far.
  const std::vector<std::u16string>& macros() { return app().excel4Macros(); }

 private:
  std::unique_ptr<host_workbook::HostWorkbook> workbook_;
  excel::ScriptedUser user_;
};

}  // namespace startup_test
