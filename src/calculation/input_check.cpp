#include "calculation/input_check.h"

#include <array>

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "services/messages.h"
#include "services/services_state.h"

namespace torvane::calculation {

using namespace host;

namespace {

constexpr std::int16_t kFirstRow = 3;
constexpr std::int16_t kCombinationNumberColumn = 2;
constexpr std::int16_t kFirstCountedRow = 4;
constexpr std::int16_t kLastCountedRow = 503;

bool IsEmptyCell(const Object& sheet, std::int16_t row, std::int16_t column) {
  return SameText(ToText(sheet[T::Cells](row, column)[T::Value].get()).get(), Str(T::Empty));
}

// Whether the seven load-number cells of row 3 (D3, G3, ..., V3) are all
// empty, as the host's worksheet function And finds it.
bool FirstRowNamesNoLoadNumber(const Object& sheet) {
  std::array<bool, 7> empty{};
  for (std::int16_t slot = 1; slot <= 7; ++slot)
    empty[slot - 1] = IsEmptyCell(sheet, kFirstRow, static_cast<std::int16_t>(3 * slot + 1));
  const Value all = frame::Application()[T::WorksheetFunction][T::WorksheetAnd](
                        empty[0], empty[1], empty[2], empty[3], empty[4], empty[5], empty[6])
                        .get();
  return Equal(all, Value::FromInteger(-1));
}

// The failed check: the message, then back to A3 of "Load Cases" and a stop.
[[noreturn]] void RejectInput(frame::Procedure& frame) {
  frame.step([] { frame::MessageText() = TextValue(Str(T::FirstRowNeedsLoadCase)); });
  frame.step([] {
    frame::ConfirmOrEndAtLoadCases(frame::MessageText().get(),
                                   frame::MessageStyles().StyleInfoOkCancel.get());
  });
  frame.step([] { frame::Application()[T::Worksheets](T::LoadCases)[T::Activate].call(); });
  frame.step([] {
    frame::Application()[T::ActiveSheet][T::Cells](kFirstRow, std::int16_t{1})[T::Select].call();
  });
  EndAllExecution(&frame::ResetAllModuleState);
}

}  // namespace

void CheckAndCountCombinations(std::int16_t& combinationCount) {
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  Object sheet;
  frame.step([&] { sheet = frame::Application()[T::Worksheets](T::LoadCases).object(); });
  // A check that cannot be made counts as failed.
  frame.when([&] { return FirstRowNamesNoLoadNumber(sheet); }, [&] { RejectInput(frame); });
  combinationCount = 1;
  for (std::int16_t row = kFirstCountedRow; row <= kLastCountedRow; ++row) {
    // A cell that cannot be read or compared ends the count as an empty one.
    bool empty = true;
    frame.step([&] { empty = IsEmptyCell(sheet, row, kCombinationNumberColumn); });
    if (empty) {
      combinationCount = static_cast<std::int16_t>(row - kFirstRow);
      return;
    }
  }
  // Column B filled down to row 503: every row of the input table counts.
  combinationCount = kMaxCombinationCount;
}

}  // namespace torvane::calculation
