#include "workbook/interface_lock.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "frame/string_table.h"
#include "project_info/form_data.h"
#include "workbook/workbook_state.h"

namespace torvane::workbook {

using namespace host;

namespace {

constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

void SetFlag(TextId flag, bool value) {
  frame::Application()[flag].put(value);
}

void SetCommandBarEnabled(TextId bar, bool enabled) {
  frame::Application()[T::CommandBars](bar)[T::Enabled].put(enabled);
}

void RunRibbonMacro(TextId macro) {
  Value dropped = frame::Application()[T::ExecuteExcel4Macro](macro).get();
}

// DisplayHeadings of the active window, when there is one.
void SetHeadingsWhereAWindowIsActive(bool shown) {
  const Object window = frame::Application()[T::ActiveWindow].object();
  if (!window.isNothing()) window[T::DisplayHeadings].put(shown);
}

bool InCutOrCopyMode() {
  return !Equal(frame::Application()[T::CutCopyMode].get(), Value::FromBoolean(false));
}

// Step 7 of the restore and its final part: the four application flags on.
void SwitchFlagsOn(frame::Procedure* resuming) {
  for (const TextId flag : {T::ScreenUpdating, T::DisplayAlerts, T::EnableEvents, T::Interactive}) {
    if (resuming != nullptr) {
      resuming->step([&] { SetFlag(flag, true); });
    } else {
      SetFlag(flag, true);
    }
  }
}

void EmptyBlock(const Object& sheet, std::int16_t firstRow, std::int16_t firstColumn,
                std::int16_t lastRow, std::int16_t lastColumn) {
  const Object first = sheet[T::Cells](firstRow, firstColumn).object();
  const Object last = sheet[T::Cells](lastRow, lastColumn).object();
  sheet[T::Range](first, last)[T::Value].put(frame::TextConstants().NullText);
}

// The reset part: "FormData" emptied and written afresh from fmProInf (only
// when a form instance is held: a fresh instance would store its built-in
// values over the user's), then every loaded form unloaded. The block A1:O200
// is emptied around the stored items A1:A43, which the store overwrites one
// by one: an item whose read fails keeps its last stored value instead of
// being lost.
void ResetProjectData() {
  for (const TextId flag : {T::ScreenUpdating, T::DisplayAlerts, T::EnableEvents})
    SetFlag(flag, false);
  if (frame::ProjectInfoFormInstance() != nullptr) {
    const Object formData = frame::Application()[T::Worksheets](T::FormDataSheet).object();
    EmptyBlock(formData, 1, 2, 43, 15);    // beside the items: B1:O43
    EmptyBlock(formData, 44, 1, 200, 15);  // below them: A44:O200
    project_info::SaveProjectInfo();
  }
  ForEach(frame::LoadedForms(),
          [](const Value& form) { frame::UnloadFormObject(Object::FromValue(form).get()); });
}

}  // namespace

void DisableCommandBar(TextId bar) {
  SetCommandBarEnabled(bar, false);
}

void RunLockRibbonMacro() {
  RunRibbonMacro(T::LockRibbonMacro);
}

void LockHostInterface() {
  frame::Procedure frame;
  bool returned = false;
  frame.handled(
      [&] {
        if (ResetInProgress() != kFalse || InCutOrCopyMode()) {
          returned = true;
          return;
        }
        SetFlag(T::ScreenUpdating, false);
        DisableCommandBar(T::PlyCommandBar);
        DisableCommandBar(T::ControlToolboxCommandBar);
        RunLockRibbonMacro();
        SetHeadingsWhereAWindowIsActive(false);
      },
      [] {});
  if (!returned) SetFlag(T::ScreenUpdating, true);
}

void RestoreHostInterface(std::int16_t resetData) {
  frame::Procedure frame;
  bool finalPart = true;
  bool setTheFlag = false;
  frame.handled(
      [&] {
        SetCommandBarEnabled(T::PlyCommandBar, true);
        SetCommandBarEnabled(T::WorkbookTabsCommandBar, true);
        SetCommandBarEnabled(T::ControlToolboxCommandBar, true);
        RunRibbonMacro(T::RestoreRibbonMacro);
        SetHeadingsWhereAWindowIsActive(true);
        SwitchFlagsOn(nullptr);
        if (resetData == kFalse || ResetInProgress() != kFalse) {
          finalPart = false;
          return;
        }
        ResetInProgress() = kTrue;
        setTheFlag = true;
        ResetProjectData();
      },
      [] {});
  if (!finalPart) return;
  frame.resumeNext();
  SwitchFlagsOn(&frame);
  // Only the call that began the reset ends it: a nested call that failed in
  // its first part leaves the outer reset's flag alone.
  if (setTheFlag) ResetInProgress() = kFalse;
}

void RestoreHostInterfaceAndReset() {
  RestoreHostInterface(kTrue);
}

void RestoreHostInterfaceOnly() {
  RestoreHostInterface(kFalse);
}

}  // namespace torvane::workbook
