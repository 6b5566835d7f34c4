#include "calculation/output_sheets.h"

#include <algorithm>
#include <vector>

#include "calculation/calculation_state.h"
#include "calculation/project_table.h"
#include "frame/program_state.h"

namespace torvane::calculation {

using namespace host;

namespace {

constexpr std::int16_t kLoadCasesPosition = 2;
constexpr std::int16_t kCopyPosition = 3;
constexpr std::int16_t kCombinationColumn = 2;
constexpr std::int16_t kFirstCombinationRow = 4;

Text OutputSheetName(std::int16_t k) {
  return ToText(Concat(TextValue(Str(T::OutputSheetName)), Value::FromInteger(k)));
}

// Copies "Master" after "Load Cases"; true when the copy is the third sheet.
bool CopyMaster(frame::Procedure& frame) {
  bool copied = false;
  frame.step([&] {
    const Object loadCases = frame::Application()[T::Worksheets](T::LoadCases).object();
    frame::Application()[T::Worksheets](T::MasterSheet)[T::Copy]
        .withArguments({Arg::Named(T::After, Arg(loadCases))})
        .call();
    copied = true;
  });
  bool inPlace = false;
  if (copied) {
    frame.step([&] {
      inPlace =
          SameText(ToText(frame::Application()[T::Sheets](kLoadCasesPosition)[T::Name].get()).get(),
                   Str(T::LoadCases));
    });
  }
  return inPlace;
}

void FillOutputSheet(frame::Procedure& frame, std::int16_t k, std::int16_t sheetCount,
                     const ChosenStrings& chosen) {
  Text name;
  frame.step([&] { name = OutputSheetName(k); });
  Object sheet;
  frame.step([&] { sheet = frame::Application()[T::Worksheets](name).object(); });
  frame.step([&] { sheet[T::Range](T::OutputHeadingCell)[T::Value].put(T::OutputHeading); });
  frame.step([&] { sheet[T::Range](T::OutputHeadingCell)[T::Font][T::Bold].put(true); });
  frame.step([&] { sheet[T::Range](T::OutputHeadingCell)[T::Font][T::Underline].put(true); });
  for (std::int16_t r = 1; r <= kCombinationsPerSheet; ++r) {
    const auto position = static_cast<std::int16_t>((k - 1) * kCombinationsPerSheet + r);
    const auto row = static_cast<std::int16_t>(kFirstCombinationRow + 2 * (r - 1));
    frame.step(
        [&] { sheet[T::Cells](row, kCombinationColumn)[T::Value].put(chosen.headers[position]); });
    frame.step([&] {
      sheet[T::Cells](static_cast<std::int16_t>(row + 1), kCombinationColumn)[T::Value].put(
          chosen.factorStrings[position]);
    });
  }
  ProjectInfoRefs info = CurrentProjectInfo().refs();
  frame.step([&] { WriteProjectInfoToOutputSheet(*name.address(), info); });
  std::int16_t number = k;
  std::int16_t total = sheetCount;
  frame.step([&] { WriteSheetNumbers(number, *name.address(), total); });
}

}  // namespace

void MakeOutputSheets(frame::Procedure& frame, std::int16_t sheetCount,
                      const ChosenStrings& chosen) {
  // No more sheets than the input table fills, whatever the host computed.
  sheetCount = std::clamp<std::int16_t>(sheetCount, 0, kInputRowCount / kCombinationsPerSheet);
  std::vector<bool> named(static_cast<std::size_t>(sheetCount > 0 ? sheetCount + 1 : 1), false);
  for (std::int16_t k = sheetCount; k >= 1; --k) {
    if (!CopyMaster(frame)) continue;
    frame.step([&] {
      const Text name = OutputSheetName(k);
      frame::Application()[T::Sheets](kCopyPosition)[T::Name].put(name);
      named[k] = true;
    });
  }
  for (std::int16_t k = 1; k <= sheetCount; ++k)
    if (named[k]) FillOutputSheet(frame, k, sheetCount, chosen);
}

}  // namespace torvane::calculation
