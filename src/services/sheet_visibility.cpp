#include "services/sheet_visibility.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "frame/text_assignment.h"
#include "services/services_state.h"

namespace torvane::frame {

using namespace host;

namespace {

constexpr std::int32_t kPrefixLength = 3;

std::int16_t SheetCount() {
  return ToInteger(Application()[T::Sheets][T::Count].get());
}

Text SheetName(std::int16_t index) {
  return ToText(Application()[T::Sheets](index)[T::Name].get());
}

void SetSheetVisible(std::int16_t index, bool visible) {
  Application()[T::Sheets](index)[T::Visible].put(visible);
}

// The walk of ShowOnlySheet and ShowOnlyHomeSheet: every sheet whose name is
// not `keptName` is hidden, in index order.
void HideEveryOtherSheet(Procedure& frame, std::int16_t& index, const BSTR& keptName) {
  std::int16_t count = 0;
  frame.step([&] { count = SheetCount(); });
  frame.forLoop(
      index, [] { return 1; }, [&] { return count; },
      [&] {
        frame.when([&] { return !SameText(SheetName(index).get(), keptName); },
                   [&] { frame.step([&] { SetSheetVisible(index, false); }); });
      });
}

// Whether the sheet at `index` is an output sheet: the first three characters
// of its name are "Out", case-sensitive.
bool IsOutputSheetAt(std::int16_t index) {
  return SameText(Left(SheetName(index).get(), kPrefixLength).get(), Str(T::OutputSheetPrefix));
}

// Whether the sheet count fell below `count` (the last delete removed a sheet).
bool SheetRemoved(Procedure& frame, std::int16_t count) {
  bool removed = false;
  frame.step([&] { removed = SheetCount() < count; });
  return removed;
}

}  // namespace

void ShowOnlySheet(BSTR& sheetName) {
  Procedure frame;
  frame.resumeNext();
  frame.step([] { ScreenUpdatingOff(); });
  frame.step([] { HideAllForms(); });
  // The named sheet is shown before any is hidden, so that the workbook always
  // keeps a visible sheet during the walk.
  frame.step([&] { Application()[T::Worksheets](sheetName)[T::Visible].put(true); });
  HideEveryOtherSheet(frame, SheetLoopIndex(), sheetName);
}

void ShowOnlyHomeSheet() {
  Procedure frame;
  ScreenUpdatingOff();
  frame.resumeNext();
  frame.step([] { AssignText(TargetSheetName(), Str(T::HomeSheetName)); });
  frame.step([] { Application()[T::Sheets](TargetSheetName())[T::Visible].put(true); });
  std::int16_t index = 0;
  HideEveryOtherSheet(frame, index, *TargetSheetName().address());
}

void ShowOutputSheets() {
  Procedure frame;
  frame.resumeNext();
  frame.step([] { ScreenUpdatingOff(); });
  frame.step([] { SheetLoopCount() = SheetCount(); });
  std::int16_t& index = SheetLoopIndex();
  frame.forLoop(
      index, [] { return 1; }, [] { return SheetLoopCount(); },
      [&] {
        frame.step([&] { SheetNamePrefix() = Left(SheetName(index).get(), kPrefixLength); });
        frame.when(
            [&] {
              const bool isOutput = SameText(SheetNamePrefix().get(), Str(T::OutputSheetPrefix));
              const bool hidden = Equal(Application()[T::Sheets](index)[T::Visible].get(),
                                        Value::FromBoolean(false));
              return isOutput && hidden;
            },
            [&] { frame.step([&] { SetSheetVisible(index, true); }); });
      });
}

bool DeleteOutputSheets() {
  Procedure frame;
  frame.resumeNext();
  frame.step([] { ScreenUpdatingOff(); });
  // Each delete that removes a sheet starts the walk again from the first
  // sheet; a delete that the host refuses lets the walk go on, so it ends.
  // The last walk tells whether none is left: it read the count and every
  // name, and found no output sheet.
  bool noneLeft = false;
  for (bool restart = true; restart;) {
    restart = false;
    std::int16_t count = 0;
    noneLeft = false;
    frame.step([&] {
      count = SheetCount();
      noneLeft = true;
    });
    for (std::int16_t index = 1; index <= count && !restart; ++index) {
      // Only a sheet whose name was read and begins with "Out" is deleted; a
      // sheet whose name cannot be read may be one.
      bool mayBeOutput = true;
      frame.whenKnown(
          [&] {
            mayBeOutput = IsOutputSheetAt(index);
            return mayBeOutput;
          },
          [&] {
            frame.step([&] { Application()[T::Sheets](index)[T::Delete].call(); });
            restart = SheetRemoved(frame, count);
          });
      noneLeft = noneLeft && !mayBeOutput;
    }
  }
  return noneLeft;
}

void ShowAllSheetsExcept(const VARIANT& firstSheet, const VARIANT& secondSheet) {
  Procedure frame;
  ScreenUpdatingOff();
  frame.resumeNext();
  frame.step([&] { Application()[T::Sheets](&firstSheet)[T::Visible].put(false); });
  frame.step([&] { Application()[T::Sheets](&secondSheet)[T::Visible].put(false); });
  std::int16_t count = 0;
  frame.step([&] { count = SheetCount(); });
  std::int16_t index = 0;
  frame.forLoop(
      index, [] { return 1; }, [&] { return count; },
      [&] {
        frame.when(
            [&] {
              const Value name = Application()[T::Sheets](index)[T::Name].get();
              const bool notFirst = !Equal(name, Value::CopyOf(firstSheet));
              const bool notSecond = !Equal(name, Value::CopyOf(secondSheet));
              return notFirst && notSecond;
            },
            [&] { frame.step([&] { SetSheetVisible(index, true); }); });
      });
}

void HideAllForms() {
  Procedure frame;
  ScreenUpdatingOff();
  frame.resumeNext();
  frame.forEach([] { return LoadedForms(); },
                [&](const Value& form) {
                  frame.step([&] {
                    FormLoopObject() = automation::ObjectRef<>(Object::FromValue(form).get());
                  });
                  frame.step([] { Object(FormLoopObject().get())[T::Hide].call(); });
                  FormLoopObject().reset();  // Next: the loop variable lets go of the form
                });
}

}  // namespace torvane::frame
