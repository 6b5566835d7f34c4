// The workbook that the frame services' tests run against: the shared host
// workbook, bound to this test program's own copy of the library (so that a
// test can call the entry points directly and look at the program state), with
// every sheet visible and the message boxes answered from a script. The
// fixture sees the workbook's events on their way to the host workbook, and
// counts the forms that the workbook's object factory makes.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "entries.h"
#include "frame/program_state.h"
#include "platform/excel/excel.h"
#include "platform/windows/message_box.h"
#include "tools/host_workbook/host_workbook.h"

namespace services_test {

using automation::Variant;
using excel::Ref;

class ServicesWorkbook : public ::testing::Test, public excel::EventSink {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The workbook's events, noted and passed on to the host workbook.
  void SheetActivated(excel::Worksheet& sheet) override;
  void FormInitialize(excel::UserForm& form) override;
  bool FormQueryClose(excel::UserForm& form, int closeMode) override;
  void FormTerminate(excel::UserForm& form) override;
  void ControlEvent(excel::Control& control, std::u16string_view event) override;
  void RunProcedure(std::u16string_view procedure) override;

  excel::Worksheet& sheet(std::u16string_view name) const;
  Ref<excel::Worksheet> addSheet(std::u16string name, bool visible = true);
  // Makes exactly these sheets visible (the others hidden, very hidden ones kept).
  void showOnly(const std::vector<std::u16string>& names);
  std::vector<std::u16string> visibleSheets() const;
  std::vector<std::u16string> sheetNames() const;

  // A new instance of fmProInf as the workbook's object factory makes it
  // (loaded, so that its Initialize ran), and a form of another class, loaded.
  Ref<excel::UserForm> newProjectInfoForm();
  Ref<excel::UserForm> loadOtherForm(std::u16string className);
  int formsMadeByFactory() const { return formsMade_; }

  // The next message boxes get these answers (IDOK, IDCANCEL, IDYES, IDNO).
  void answer(std::vector<int> answers);
  const std::vector<windows::MessageBoxRecord>& boxes() const;

  Ref<excel::Application> app;
  Ref<excel::Workbook> book;
  std::vector<Ref<excel::UserForm>> forms;
  std::vector<std::u16string> activations;  // sheets whose activation the workbook saw
  int queryCloseCalls = 0;

 private:
  static IDispatch* TORVANE_STDCALL MakeObject(std::int32_t classNumber);
  excel::EventSink& hostEvents() { return *host_; }

  std::unique_ptr<host_workbook::HostWorkbook> host_;
  std::deque<int> answers_;
  int formsMade_ = 0;
};

// Calls a method without arguments as the workbook's own code would; false when it failed.
bool CallMethod(IDispatch* object, const char16_t* member);

// A text argument as the workbook passes it.
inline Variant TextArgument(std::u16string_view text) {
  return Variant::FromText(text);
}
inline Variant LongArgument(std::int32_t value) {
  return Variant::FromLong(value);
}

}  // namespace services_test
