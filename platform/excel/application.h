// The host application: its flags, window and command bars, the Excel 4 macro
// interface, the OnTime timer queue, the file dialog, the worksheet functions,
// and its workbooks. The root of the object model: make one with
// Application::Create, install the event sink and the user, add a workbook.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "events.h"
#include "platform/pictures/picture.h"
#include "user.h"
#include "workbook.h"

namespace excel {

constexpr std::int32_t kWindowMaximized = -4137;
constexpr std::int32_t kWindowNormal = -4143;
constexpr std::int32_t kWindowMinimized = -4140;

struct ApplicationFlags {
  bool screenUpdating = true;
  bool displayAlerts = true;
  bool enableEvents = true;
  bool interactive = true;
  bool displayFullScreen = false;
  std::int32_t cutCopyMode = 0;  // 0 none, 1 copy, 2 cut
  std::int32_t windowState = kWindowNormal;
  bool hasWindow = true;  // ActiveWindow is Nothing when false
  bool displayHeadings = true;
  double usableWidth = 1440;  // points
  double usableHeight = 780;
  std::int32_t windowHandle = 0x000A0B2C;  // hwnd
};

struct TimerRequest {
  DATE due;
  std::u16string procedure;
};

struct FileDialogSettings {
  std::u16string title;
  std::int32_t initialView = 1;
  std::vector<std::pair<std::u16string, std::u16string>> filters{{u"All Files", u"*.*"}};
  bool allowMultiSelect = true;
  std::vector<std::u16string> selectedItems;
};

class TORVANE_PLATFORM_API Application final : public HostObject {
 public:
  static Ref<Application> Create();
  // Use Create; the context is the one every object of this host shares.
  explicit Application(std::shared_ptr<HostContext> context);
  ~Application() override;

  void setEventSink(EventSink* sink) { context().sink = sink; }
  void setUser(UserDriver* user) { context().user = user; }
  Recorder& recorder() { return context().recorder; }
  ApplicationFlags& flags() { return flags_; }

  // A new workbook that was never saved; it becomes the active workbook.
  Ref<Workbook> addWorkbook(std::u16string name);
  // Opens a workbook saved by Save or SaveAs; it becomes the active workbook.
  // Error 1004 when the file cannot be read or is not such a workbook.
  Ref<Workbook> openWorkbook(std::u16string_view hostPath);
  const std::vector<Ref<Workbook>>& workbooks() const { return workbooks_; }
  Workbook* activeWorkbook() const { return active_; }

  // The command bars "Ply", "Control Toolbox" and "Workbook tabs".
  bool commandBarEnabled(std::u16string_view name) const;
  // The macro texts given to ExecuteExcel4Macro, in order.
  const std::vector<std::u16string>& excel4Macros() const { return excel4Macros_; }

  // The OnTime queue, in the order of their due times.
  std::vector<TimerRequest> pendingTimers() const { return timers_; }
  // Runs every procedure due at `now` through the event sink, earliest first,
  // each taken off the queue before it runs. Returns how many ran.
  int runDueTimers(DATE now);

  // The file dialog of type 3 as the library last set it up.
  const FileDialogSettings& filePicker() const { return filePicker_; }

  // Serves `picture` to every Fill.UserPicture of its path (as the host takes
  // paths) from now on, in place of reading the file again: a program that
  // checked a picture before handing its path to the library keeps the bytes
  // it checked, whatever becomes of the file meanwhile.
  void holdPicture(Picture picture);
  // The picture held for `hostPath`, or nullptr.
  const Picture* heldPicture(std::u16string_view hostPath) const;

  // From now on the PDF export writes, and the runtime deletes, `file` only:
  // the path a program checked before it handed the run to the library. An
  // export under any other name (with an empty path, any export) is refused
  // with error 1004, a delete with error 75, each naming both paths. The hold
  // ends with the application.
  void holdToCheckedFile(std::filesystem::path file);

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  friend class Workbook;
  friend struct ApplicationMembers;
  friend class CommandBar;
  friend class CommandBarCollection;
  friend class FileDialog;
  friend struct FileDialogMembers;
  friend class FileDialogList;
  void addOpened(Ref<Workbook> workbook);
  void removeWorkbook(Workbook& workbook);
  void makeActive(Workbook& workbook) { active_ = &workbook; }
  void schedule(DATE due, std::u16string procedure);
  void cancelTimer(DATE due, std::u16string_view procedure);

  ApplicationFlags flags_;
  std::vector<Ref<Workbook>> workbooks_;
  Workbook* active_ = nullptr;
  std::map<std::u16string, bool> commandBars_{
      {u"Control Toolbox", true}, {u"Ply", true}, {u"Workbook tabs", true}};
  std::vector<std::u16string> excel4Macros_;
  std::vector<TimerRequest> timers_;
  FileDialogSettings filePicker_;
  std::vector<Picture> heldPictures_;
  bool holdsCheckedFile_ = false;
  Ref<> worksheetFunction_;  // made on first use, then handed out on every call
};

// The flags of the application that owns `context`; defaults when it is gone.
TORVANE_PLATFORM_API const ApplicationFlags& FlagsOf(const HostContext& context);

}  // namespace excel
