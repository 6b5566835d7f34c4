#include "calculation/calculate_run.h"

#include <memory>

#include "calculation/calculation_state.h"
#include "calculation/comment_character.h"
#include "calculation/input_check.h"
#include "calculation/input_clearing.h"
#include "calculation/logo.h"
#include "calculation/output_sheets.h"
#include "calculation/pdf_export.h"
#include "calculation/project_snapshot.h"
#include "calculation/row_strings.h"
#include "frame/program_state.h"
#include "services/messages.h"
#include "services/services_state.h"
#include "services/sheet_visibility.h"

namespace torvane::calculation {

using namespace host;

namespace {

// The working data of one run, created empty when the run starts.
struct RunData {
  InputTable table;
  ChosenStrings chosen;
  Text commentCharacter;
  std::int16_t combinationCount = 0;
  std::int16_t sheetCount = 0;
  bool oldOutputGone = false;  // the deletion walk found no output sheet left
  bool counted = false;        // the host worked out the number of output sheets
};

void SetAlerts(bool on) {
  frame::Application()[T::DisplayAlerts].put(on);
}

// The project information and the PDF choice of this run. A value that cannot
// be read starts from its initial value, so nothing of an earlier run reaches
// this run's sheets or decides its export.
void TakeProjectInfoAndPdfChoice(frame::Procedure& frame) {
  CurrentProjectInfo().clear();
  frame.step([] { ReadProjectInfoFromForm(CurrentProjectInfo().refs()); });
  frame::ClearPdfExportFlag();
  frame.step([] {
    const Object loadCases = frame::Application()[T::Worksheets](T::LoadCases).object();
    frame::ExportPdfFlag() = ToBoolean(loadCases[T::PdfCheckBox][T::Value].get());
  });
}

std::int16_t SheetCountOf(std::int16_t combinationCount) {
  const double sheets = static_cast<double>(combinationCount) / kCombinationsPerSheet;
  return ToInteger(
      frame::Application()[T::WorksheetFunction][T::WorksheetCeiling](sheets, std::int16_t{1})
          .get());
}

// The old output sheets are not all gone, the number of sheets could not be
// worked out, or a fresh copy could not take its name: nothing is printed, and
// the user is told why over sheet "Load Cases".
void StopWithoutOutput(frame::Procedure& frame, TextId why) {
  frame.step([why] { frame::MessageText() = TextValue(Str(why)); });
  frame.step([] {
    frame::ShowMessage(frame::MessageText().get(), frame::MessageStyles().StyleExclamation.get());
  });
  frame.step([] {
    BSTR loadCases = Str(T::LoadCases);
    frame::ShowOnlySheet(loadCases);
  });
  frame.step([] { frame::Application()[T::Sheets](T::LoadCases)[T::Activate].call(); });
}

// After OK: the logo, the PDF when chosen, and the output sheets shown with
// "Out_Sheet1" active.
void FinishConfirmedRun(frame::Procedure& frame) {
  frame.step([] { ApplyLogoToOutputSheets(); });
  if (frame::ExportPdfFlag() == -1) frame.step([] { ExportOutputSheetsToPdf(); });
  frame.step([] { frame::ShowOutputSheets(); });
  frame.step([] { frame::Application()[T::Sheets](T::LoadCases)[T::Visible].put(true); });
  frame.step([] {
    const Text first = ToText(Concat(TextValue(Str(T::OutputSheetName)), Value::FromInteger(1)));
    frame::Application()[T::Sheets](first)[T::Activate].call();
  });
  frame.step([] {
    frame::Application()[T::ActiveSheet][T::Cells](std::int16_t{1}, std::int16_t{1})[T::Activate]
        .call();
  });
  frame.step([] { SetAlerts(true); });
}

}  // namespace

void CalculateLoadCombinations() {
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  frame.step([] { SetAlerts(false); });
  const auto run = std::make_unique<RunData>();
  frame.step([] { frame::InitialiseMessageStyles(); });
  frame.step([] { SetAlerts(false); });
  frame.step([&] { run->oldOutputGone = frame::DeleteOutputSheets(); });
  TakeProjectInfoAndPdfChoice(frame);
  frame.step([] { ClearLoadCombSheet(); });
  frame.step([&] { ReadCommentCharacter(*run->commentCharacter.address()); });
  ReadInputTable(frame, run->table);
  RunBuildersOverRows(frame);
  ChooseRowStrings(frame, run->table, run->commentCharacter.get(), run->chosen);
  frame.step([&] { CheckAndCountCombinations(run->combinationCount); });
  frame.step([&] {
    run->sheetCount = SheetCountOf(run->combinationCount);
    run->counted = run->sheetCount >= 1;
  });
  // Output sheets left from before would pass for this run's: the run prints
  // only when all are gone and each fresh copy takes its name.
  if (!run->oldOutputGone) return StopWithoutOutput(frame, T::OutputSheetsNotReplaced);
  if (!run->counted) return StopWithoutOutput(frame, T::SheetCountFailed);
  if (!MakeOutputSheets(frame, run->sheetCount, run->chosen))
    return StopWithoutOutput(frame, T::OutputSheetsNotReplaced);
  frame.step([] { frame::MessageText() = TextValue(Str(T::CombinationsGenerated)); });
  frame.step([] {
    frame::ConfirmOrEndAtLoadCases(frame::MessageText().get(),
                                   frame::MessageStyles().StyleInfoOkCancel.get());
  });
  FinishConfirmedRun(frame);
}

}  // namespace torvane::calculation
