/*
 * Implements the Application object that scripts call and that a host program drives directly.
 * Script calls reach Answer, which looks the member up in kApplicationMembers. Each entry there is
 * a getter and an optional setter, and most of them read or write the ApplicationFlags. The
 * workbook list, the active workbook, the OnTime queue sorted by due time, and the held pictures
 * and checked file all live on the Application. The Application also registers itself in the
 * shared HostContext, so that other objects can reach it through FlagsOf until the Application is
 * destroyed.
 */
#include "application.h"

#include <algorithm>
#include <cmath>

#include "application_parts.h"
#include "members.h"
#include "platform/files/checked_file.h"
#include "platform/files/host_path.h"
#include "workbook_file.h"

namespace excel {
namespace {

// InchesToPoints multiplies by this, so 2 inches give 144 points.
constexpr double kPointsPerInch = 72;
// FileDialog accepts this dialog type only and fails on any other.
constexpr std::int32_t kFilePicker = 3;

// FlagsOf returns these defaults once no application is registered in the context.
const ApplicationFlags kDefaultFlags{};

using Flag = bool ApplicationFlags::*;

// The same function serves both table slots: a get returns the flag as a Boolean, and a put stores
// the assigned Boolean and returns Empty.
Variant FlagMember(Application& a, const MemberCall& call, Flag flag) {
  if (!call.isPut()) return BooleanValue(a.flags().*flag);
  a.flags().*flag = AssignedBoolean(call);
  return Variant();
}

Workbook& ActiveBook(Application& a, std::u16string_view member) {
  Workbook* book = a.activeWorkbook();
  // Sheet members need an open workbook, so with none open the call fails with kHostRefused and
  // names the member.
  if (book == nullptr)
    automation::Fail(kHostRefused, u"Method " + std::u16string(member) +
                                       u" of object Application failed: no workbook is open");
  return *book;
}

// Worksheets or Sheets of the active workbook, or an item of them.
Variant SheetsMember(Application& a, const MemberCall& call) {
  Workbook& book = ActiveBook(a, call.member());
  // A fresh collection is made on each call over the active workbook, with no cache.
  auto sheets = automation::MakeObject<SheetCollection>(a.sharedContext(), Ref<Workbook>(&book));
  if (call.count() == 0) return ObjectValue(sheets.get());
  // With an argument present this acts as Worksheets(index) and returns the collection's item
  // directly.
  return sheets->item(RequiredArgument(call, 0));
}

}  // namespace

const ApplicationFlags& FlagsOf(const HostContext& context) {
  // Objects can outlive the application through the shared context, so they read defaults in place
  // of a dangling pointer.
  return context.application != nullptr ? context.application->flags() : kDefaultFlags;
}

Ref<Application> Application::Create() {
  // Each Application gets its own new context, and the constructor then registers the Application
  // in it.
  return automation::MakeObject<Application>(std::make_shared<HostContext>());
}

Application::Application(std::shared_ptr<HostContext> context)
    : HostObject(u"Application", std::move(context)) {
  // The other objects of this host find the application through the context, and the destructor
  // resets this pointer to null.
  this->context().application = this;
}

// The recorded calls hold their object arguments, and through them the host's
// shared state that holds the recorder: forgotten with the application, or the
// whole host would outlive it.
Application::~Application() {
  // Only a hold taken through holdToCheckedFile is released, so an application that never took one
  // leaves the file hold as it is.
  if (holdsCheckedFile_) HoldToCheckedFile(std::nullopt);
  context().recorder.clear();
  context().application = nullptr;
}

void Application::holdPicture(Picture picture) {
  heldPictures_.push_back(std::move(picture));
}

const Picture* Application::heldPicture(std::u16string_view hostPath) const {
  // Both sides go through HostPath, so two spellings that HostPath maps to the same path find the
  // same picture.
  const std::filesystem::path file = HostPath(hostPath);
  // The search is linear and the first match wins, so if a path is held twice the earlier picture
  // is served.
  for (const Picture& held : heldPictures_)
    if (HostPath(held.path) == file) return &held;
  return nullptr;
}

void Application::holdToCheckedFile(std::filesystem::path file) {
  HoldToCheckedFile(std::move(file));
  // The flag is set only after the hold succeeded, and it tells the destructor to release the
  // hold.
  holdsCheckedFile_ = true;
}

Ref<Workbook> Application::addWorkbook(std::u16string name) {
  auto book = automation::MakeObject<Workbook>(sharedContext(), std::move(name));
  addOpened(book);
  return book;
}

Ref<Workbook> Application::openWorkbook(std::u16string_view hostPath) {
  const std::filesystem::path file = HostPath(hostPath);
  auto book = automation::MakeObject<Workbook>(sharedContext(), HostText(file.filename()));
  // The file is read before the workbook gets its file or is registered, so a read that fails
  // leaves the list and the active workbook untouched.
  ReadWorkbookFile(*book, file);
  book->setFile(file);
  addOpened(book);
  return book;
}

void Application::addOpened(Ref<Workbook> workbook) {
  // The newest workbook always becomes active, whether it was added or opened.
  active_ = workbook.get();
  workbooks_.push_back(std::move(workbook));
}

void Application::removeWorkbook(Workbook& workbook) {
  const auto found = std::find_if(workbooks_.begin(), workbooks_.end(),
                                  [&](const Ref<Workbook>& w) { return w.get() == &workbook; });
  if (found == workbooks_.end()) return;
  // This extra reference keeps the workbook alive while it is erased and another one is activated.
  Ref<Workbook> keep = *found;
  workbooks_.erase(found);
  if (active_ != &workbook) return;
  active_ = nullptr;
  // When the active workbook is removed, the last remaining one in the list becomes active, and
  // with none left the active workbook stays null.
  if (!workbooks_.empty()) workbooks_.back()->activate();
}

bool Application::commandBarEnabled(std::u16string_view name) const {
  // The scan goes linearly over the map instead of using find, because names match by SameName and
  // not by exact key.
  for (const auto& [known, enabled] : commandBars_) {
    if (automation::SameName(known, name)) return enabled;
  }
  // An unknown bar reads as disabled.
  return false;
}

void Application::schedule(DATE due, std::u16string procedure) {
  // upper_bound keeps the queue sorted by due time, and equal due times run in the order they were
  // scheduled. For example, with due times 0.5, 0.5 and 0.7, a new 0.5 goes in at index 2.
  const auto at = std::upper_bound(timers_.begin(), timers_.end(), due,
                                   [](DATE d, const TimerRequest& t) { return d < t.due; });
  timers_.insert(at, TimerRequest{due, std::move(procedure)});
}

void Application::cancelTimer(DATE due, std::u16string_view procedure) {
  const auto found = std::find_if(timers_.begin(), timers_.end(), [&](const TimerRequest& t) {
    // DATE counts in days, so the tolerance of 1e-9 days is about 86 microseconds.
    return std::fabs(t.due - due) < 1e-9 && automation::SameName(t.procedure, procedure);
  });
  // Cancelling a timer that is not queued fails and leaves the queue unchanged.
  if (found == timers_.end())
    automation::Fail(kHostRefused, u"Method OnTime of object Application failed: " +
                                       std::u16string(procedure) + u" is not scheduled then");
  timers_.erase(found);
}

int Application::runDueTimers(DATE now) {
  // A due time equal to now counts as due, because upper_bound stops at the first time strictly
  // later than now.
  const auto firstLater = std::upper_bound(timers_.begin(), timers_.end(), now,
                                           [](DATE d, const TimerRequest& t) { return d < t.due; });
  std::vector<TimerRequest> due(timers_.begin(), firstLater);
  // Due requests are copied and erased before any of them runs, so a procedure that schedules or
  // cancels timers does not disturb this loop.
  timers_.erase(timers_.begin(), firstLater);
  for (const TimerRequest& request : due) {
    // Without an event sink the due requests are still dropped and still counted.
    if (EventSink* sink = context().sink) sink->RunProcedure(request.procedure);
  }
  return static_cast<int>(due.size());
}

struct ApplicationMembers {
  static Variant CutCopyMode(Application& a, const MemberCall&) {
    const std::int32_t mode = a.flags_.cutCopyMode;
    // Mode 0 reads as False, and modes 1 and 2 read as their numbers.
    return mode == 0 ? BooleanValue(false) : LongValue(mode);
  }
  static void SetWindowState(Application& a, const MemberCall& call) {
    const std::int32_t state = AssignedLong(call);
    // Only the three window-state constants are accepted, and any other number fails and is quoted
    // in the message.
    if (state != kWindowMaximized && state != kWindowNormal && state != kWindowMinimized)
      automation::Fail(kHostRefused, u"Unable to set the WindowState property: " +
                                         automation::Widen(std::to_string(state)));
    a.flags_.windowState = state;
  }
  static Variant ActiveWindow(Application& a, const MemberCall&) {
    // With no window, ActiveWindow is Nothing instead of a Window object.
    if (!a.flags_.hasWindow) return ObjectValue(nullptr);
    auto window = automation::MakeObject<Window>(Ref<Application>(&a));
    return ObjectValue(window.get());
  }
  static Variant CommandBars(Application& a, const MemberCall& call) {
    auto bars = automation::MakeObject<CommandBarCollection>(Ref<Application>(&a));
    if (call.count() == 0) return ObjectValue(bars.get());
    return bars->item(RequiredArgument(call, 0, u"Index"));
  }
  static Variant ExecuteExcel4Macro(Application& a, const MemberCall& call) {
    // The macro text is only recorded for excel4Macros, and the call always answers True.
    a.excel4Macros_.push_back(TextArgument(call, 0, u"String"));
    return BooleanValue(true);
  }
  static Variant OnTime(Application& a, const MemberCall& call) {
    const DATE due = NumberArgument(call, 0, u"EarliestTime");
    std::u16string procedure = TextArgument(call, 1, u"Procedure");
    const VARIANT* schedule = OptionalArgument(call, 3, u"Schedule");
    // Schedule given as False cancels the matching timer, while a missing Schedule or a true one
    // queues the procedure.
    if (schedule != nullptr && !automation::BooleanOf(*schedule)) {
      a.cancelTimer(due, procedure);
    } else {
      a.schedule(due, std::move(procedure));
    }
    return Variant();
  }
  static Variant FileDialog(Application& a, const MemberCall& call) {
    const std::int32_t type = LongArgument(call, 0, u"fileDialogType");
    if (type != kFilePicker)
      automation::Fail(kInvalidCall,
                       u"Invalid procedure call or argument: this host offers "
                       u"the file picker (3) only");
    auto dialog = automation::MakeObject<excel::FileDialog>(Ref<Application>(&a));
    return ObjectValue(dialog.get());
  }
  // One object answers every call, as the host keeps one.
  static Variant WorksheetFunction(Application& a, const MemberCall&) {
    // The object is made lazily on the first call and then kept in worksheetFunction_.
    if (!a.worksheetFunction_)
      a.worksheetFunction_ = automation::MakeObject<excel::WorksheetFunction>(a.sharedContext());
    return ObjectValue(a.worksheetFunction_.get());
  }
  static Variant ActiveSheet(Application& a, const MemberCall&) {
    // With no active workbook this answers Nothing instead of failing.
    return ObjectValue(a.active_ != nullptr ? a.active_->activeSheet() : nullptr);
  }
};

namespace {

using A = ApplicationMembers;

// Each entry pairs a member name with a getter and a setter, and a null setter makes the member
// read-only.
const MemberTable<Application> kApplicationMembers = {
    {u"ScreenUpdating",
     [](Application& a, const MemberCall& c) {
       return FlagMember(a, c, &ApplicationFlags::screenUpdating);
     },
     [](Application& a, const MemberCall& c) {
       FlagMember(a, c, &ApplicationFlags::screenUpdating);
     }},
    {u"DisplayAlerts",
     [](Application& a, const MemberCall& c) {
       return FlagMember(a, c, &ApplicationFlags::displayAlerts);
     },
     [](Application& a, const MemberCall& c) {
       FlagMember(a, c, &ApplicationFlags::displayAlerts);
     }},
    {u"EnableEvents",
     [](Application& a, const MemberCall& c) {
       return FlagMember(a, c, &ApplicationFlags::enableEvents);
     },
     [](Application& a, const MemberCall& c) {
       FlagMember(a, c, &ApplicationFlags::enableEvents);
     }},
    {u"Interactive",
     [](Application& a, const MemberCall& c) {
       return FlagMember(a, c, &ApplicationFlags::interactive);
     },
     [](Application& a, const MemberCall& c) { FlagMember(a, c, &ApplicationFlags::interactive); }},
    {u"DisplayFullScreen",
     [](Application& a, const MemberCall& c) {
       return FlagMember(a, c, &ApplicationFlags::displayFullScreen);
     },
     [](Application& a, const MemberCall& c) {
       FlagMember(a, c, &ApplicationFlags::displayFullScreen);
     }},
    {u"CutCopyMode", A::CutCopyMode,
     // Assigning False (or anything) ends the copy or cut mode.
     [](Application& a, const MemberCall& c) {
       (void)AssignedBoolean(c);
       // The assigned value is still checked as a Boolean, but whatever it is, the mode becomes 0.
       a.flags().cutCopyMode = 0;
     }},
    {u"WindowState",
     [](Application& a, const MemberCall&) { return LongValue(a.flags().windowState); },
     A::SetWindowState},
    {u"ActiveWindow", A::ActiveWindow, nullptr},
    {u"CommandBars", A::CommandBars, nullptr},
    {u"ExecuteExcel4Macro", A::ExecuteExcel4Macro, nullptr},
    {u"InchesToPoints",
     [](Application&, const MemberCall& c) {
       return NumberValue(NumberArgument(c, 0, u"Inches") * kPointsPerInch);
     },
     nullptr},
    {u"OnTime", A::OnTime, nullptr},
    {u"FileDialog", A::FileDialog, nullptr},
    {u"UsableWidth",
     [](Application& a, const MemberCall&) { return NumberValue(a.flags().usableWidth); }, nullptr},
    {u"UsableHeight",
     [](Application& a, const MemberCall&) { return NumberValue(a.flags().usableHeight); },
     nullptr},
    {u"Hwnd", [](Application& a, const MemberCall&) { return LongValue(a.flags().windowHandle); },
     nullptr},
    {u"WorksheetFunction", A::WorksheetFunction, nullptr},
    {u"Worksheets", SheetsMember, nullptr},
    {u"Sheets", SheetsMember, nullptr},
    {u"ActiveWorkbook",
     [](Application& a, const MemberCall&) { return ObjectValue(a.activeWorkbook()); }, nullptr},
    {u"ActiveSheet", A::ActiveSheet, nullptr},
    {u"Application", [](Application& a, const MemberCall&) { return ObjectValue(&a); }, nullptr},
};

}  // namespace

Variant Application::Answer(const MemberCall& call) {
  // An answer found in the table is returned, and otherwise the call fails as an unknown member of
  // TypeName.
  if (auto answer = AnswerFrom(kApplicationMembers, *this, call)) return std::move(*answer);
  automation::FailUnknownMember(TypeName(), call.member());
}

}  // namespace excel
