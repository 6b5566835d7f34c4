// The host workbook: the workbook that the library serves, built on the
// spreadsheet stand-in. It holds the sheets "Torvane", "Load Cases", "Master",
// "FormData", "ProInf_Default" and "LOAD COMB", makes the form fmProInf on
// request, hands its document object and service procedures to the library,
// raises its events into the library's entry points, and lets a test or the
// command line play the user.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "library.h"
#include "platform/excel/excel.h"

namespace host_workbook {

struct Options {
  std::filesystem::path library = Library::DefaultFile();
  // The workbook's folder (its Path), where the PDF goes; empty: the current
  // folder, looked up only when the workbook is made with a folder.
  std::filesystem::path folder;
  std::u16string fileName = u"Torvane.xlsm";
  // A workbook that was never saved has no folder: its Path is empty.
  bool neverSaved = false;
};

class HostWorkbook final : public excel::EventSink {
 public:
  explicit HostWorkbook(Options options = {});
  HostWorkbook(const HostWorkbook&) = delete;
  HostWorkbook& operator=(const HostWorkbook&) = delete;
  ~HostWorkbook() override;

  // The binding sequence of the workbook: its document object and service
  // procedures first, then SetThisWorkbook. Gives SetThisWorkbook's answer.
  std::int32_t bind();
  // Releases the library (TearDown).
  void tearDown();
  // Opens the workbook as the host does once it is loaded: its Open event runs
  // the library's start-up.
  void open();
  // Closes the workbook without saving it: its BeforeClose event runs the
  // resetting restore of the host's interface first. False when it stayed open.
  bool close();
  // Further code of the workbook's events, run after its own for each event,
  // with the event's name ("WorkbookBeforeClose", "FormTerminate", ...): how a
  // test lets an event call more entry points while a procedure is running.
  void setEventObserver(std::function<void(std::u16string_view event)> observer) {
    observer_ = std::move(observer);
  }

  excel::Application& application() { return *application_; }
  excel::Workbook& workbook() { return *workbook_; }
  excel::Worksheet& sheet(std::u16string_view name);
  const Library& library() const { return *library_; }
  // The loaded fmProInf, or null.
  excel::UserForm* projectInfoForm() const;

  // The user's hand: what they type into a cell goes in as text.
  void typeIntoCell(std::u16string_view sheetName, std::int32_t row, std::int32_t column,
                    std::u16string text);
  void setControlText(std::u16string_view sheetName, std::u16string_view control,
                      std::u16string text);
  void setCheckBox(std::u16string_view sheetName, std::u16string_view control, bool ticked);
  // Runs the procedures whose OnTime is due.
  int runDueTimers();

  // Builds a new instance of fmProInf with its controls (not loaded).
  excel::Ref<excel::UserForm> makeProjectInfoForm();

 private:
  void SheetActivated(excel::Worksheet& sheet) override;
  void FormInitialize(excel::UserForm& form) override;
  bool FormQueryClose(excel::UserForm& form, int closeMode) override;
  void FormTerminate(excel::UserForm& form) override;
  void ControlEvent(excel::Control& control, std::u16string_view event) override;
  void RunProcedure(std::u16string_view procedure) override;
  void WorkbookOpen(excel::Workbook& book) override;
  void WorkbookActivate(excel::Workbook& book) override;
  void WorkbookBeforeClose(excel::Workbook& book) override;
  void observe(std::u16string_view event);

  // Calls an entry point with one object argument when the library has it.
  void callWithObject(std::string_view procedure, IDispatch* object);
  // Calls an entry point without arguments when the library has it.
  void callWithoutArguments(std::string_view procedure);

  Options options_;
  std::unique_ptr<Library> library_;
  excel::Ref<excel::Application> application_;
  excel::Ref<excel::Workbook> workbook_;
  bool bound_ = false;
  std::function<void(std::u16string_view)> observer_;
};

}  // namespace host_workbook
