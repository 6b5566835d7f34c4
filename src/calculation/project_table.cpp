/*
 * Writes the project data and the sheet numbers onto a named output worksheet. Each function opens
 * its own procedure frame in resume-next mode and turns screen updating off. Every value goes in a
 * separate step, so a write that fails is passed over and the next one still runs.
 */
#include "calculation/project_table.h"

#include "frame/procedure.h"
#include "frame/program_state.h"

namespace torvane::calculation {

using namespace host;

namespace {

// The worksheet of that name in the active workbook.
Object SheetNamed(BSTR& sheetName) {
  return frame::Application()[T::Worksheets](Arg::StringRef(&sheetName)).object();
}

}  // namespace

void WriteProjectInfoToOutputSheet(BSTR& sheetName, const ProjectInfoRefs& info) {
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  Object sheet;
  // If the sheet cannot be found, sheet stays unset, and each later write then fails in turn and
  // is passed over.
  frame.step([&] { sheet = SheetNamed(sheetName); });
  const ProjectInfoControls& controls = kProjectInfoControls;
  // The flags are written to Value as Booleans; the texts are written to the Text property.
  frame.step([&] { sheet[controls.skipFlag][T::Value].put(Arg::Boolean(*info.skipFlag)); });
  for (std::size_t i = 0; i < kHeaderTextCount; ++i)
    frame.step([&] { sheet[controls.headerTexts[i]][T::Text].put(*info.headerTexts[i]); });
  for (std::size_t n = 0; n < kRevisionCount; ++n) {
    const ProjectInfoRefs::Revision& revision = info.revisions[n];
    const ProjectInfoControls::Revision& names = controls.revisions[n];
    frame.step([&] { sheet[names.included][T::Value].put(Arg::Boolean(*revision.included)); });
    frame.step([&] { sheet[names.number][T::Value].put(*revision.number); });
    for (std::size_t i = 0; i < kRevisionTextCount; ++i)
      frame.step([&] { sheet[names.texts[i]][T::Text].put(*revision.texts[i]); });
  }
}

void WriteSheetNumbers(std::int16_t& sheetNumber, BSTR& sheetName, std::int16_t& sheetTotal) {
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  Object sheet;
  frame.step([&] { sheet = SheetNamed(sheetName); });
  frame.step([&] { sheet[T::SheetNumberBox][T::Text].put(sheetNumber); });
  frame.step([&] { sheet[T::SheetTotalBox][T::Text].put(sheetTotal); });
}

}  // namespace torvane::calculation
