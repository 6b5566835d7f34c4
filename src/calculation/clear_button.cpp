/*
 * Runs the Clear button as a resume-next procedure: a failed step is passed over and the next one
 * still runs, so chkPdf is unticked even when clearing a table fails.
 */
#include "calculation/clear_button.h"

#include "calculation/input_clearing.h"
#include "frame/procedure.h"
#include "frame/program_state.h"

namespace torvane::calculation {

using namespace host;

void ClearLoadCasesSheet() {
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  frame.step([] { ClearLoadCasesTable(); });
  frame.step([] { ClearLoadCombSheet(); });
  Object sheet;
  frame.step([&] { sheet = frame::Application()[T::Worksheets](T::LoadCases).object(); });
  frame.step([&] { sheet[T::PdfCheckBox][T::Value].put(false); });
}

}  // namespace torvane::calculation
