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

Object SheetAt(std::int16_t position) {
  return frame::Application()[T::Sheets](position).object();
}

bool IsLoadCasesAt(std::int16_t position) {
  return SameText(ToText(SheetAt(position)[T::Name].get()).get(), Str(T::LoadCases));
}

// Copies "Master" after "Load Cases"; true when the host made the copy.
bool CopyMaster(frame::Procedure& frame) {
  bool copied = false;
  frame.step([&] {
    const Object loadCases = frame::Application()[T::Worksheets](T::LoadCases).object();
    frame::Application()[T::Worksheets](T::MasterSheet)[T::Copy]
        .withArguments({Arg::Named(T::After, Arg(loadCases))})
        .call();
    copied = true;
  });
  return copied;
}

// The copy just made: the third sheet while "Load Cases" is the second;
// Nothing when that cannot be told.
Object CopyInPlace(frame::Procedure& frame) {
  bool inPlace = false;
  frame.step([&] { inPlace = IsLoadCasesAt(kLoadCasesPosition); });
  Object copy;
  if (inPlace) frame.step([&] { copy = SheetAt(kCopyPosition); });
  return copy;
}

// The sheet directly after "Load Cases", where the host put the copy just
// made, wherever "Load Cases" stands; Nothing when it cannot be found.
Object SheetAfterLoadCases(frame::Procedure& frame) {
  std::int16_t count = 0;
  frame.step([&] { count = ToInteger(frame::Application()[T::Sheets][T::Count].get()); });
  for (std::int16_t position = 1; position < count; ++position) {
    bool found = false;
    frame.step([&] { found = IsLoadCasesAt(position); });
    if (!found) continue;
    Object copy;
    frame.step([&] { copy = SheetAt(static_cast<std::int16_t>(position + 1)); });
    return copy;
  }
  return {};
}

// Copies "Master" and names the copy "Out_Sheet" & k; the copy, once made,
// joins `copies`. True when the copy took its name.
bool MakeNamedCopy(frame::Procedure& frame, std::int16_t k, std::vector<Object>& copies) {
  if (!CopyMaster(frame)) return false;
  Object copy = CopyInPlace(frame);
  if (copy.isNothing()) {
    copies.push_back(SheetAfterLoadCases(frame));
    return false;
  }
  copies.push_back(copy);
  bool named = false;
  frame.step([&] {
    copy[T::Name].put(OutputSheetName(k));
    named = true;
  });
  return named;
}

void DeleteCopies(frame::Procedure& frame, const std::vector<Object>& copies) {
  for (const Object& copy : copies)
    if (!copy.isNothing()) frame.step([&] { copy[T::Delete].call(); });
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

bool MakeOutputSheets(frame::Procedure& frame, std::int16_t sheetCount,
                      const ChosenStrings& chosen) {
  // No more sheets than the input table fills, whatever the host computed.
  sheetCount = std::min<std::int16_t>(sheetCount, kInputRowCount / kCombinationsPerSheet);
  std::vector<Object> copies;
  bool named = sheetCount >= 1;
  for (std::int16_t k = sheetCount; k >= 1 && named; --k) named = MakeNamedCopy(frame, k, copies);
  if (!named) {
    DeleteCopies(frame, copies);
    return false;
  }
  for (std::int16_t k = 1; k <= sheetCount; ++k) FillOutputSheet(frame, k, sheetCount, chosen);
  return true;
}

}  // namespace torvane::calculation
