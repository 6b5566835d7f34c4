/*
 * Saves the active workbook with the host's alerts switched off, choosing Save or SaveAs by
 * whether the workbook has a folder path.
 */
#include "calculation/workbook_save.h"

#include "frame/procedure.h"
#include "frame/program_state.h"

namespace torvane::calculation {

using namespace host;

namespace {

void AlertsOn() {
  frame::Application()[T::DisplayAlerts].put(true);
}

}  // namespace

void SaveWorkbook() {
  frame::Procedure frame;
  frame.handled(
      [] {
        frame::Application()[T::DisplayAlerts].put(false);
        const Text folder = ToText(frame::Application()[T::ActiveWorkbook][T::Path].get());
        // An empty Path means the workbook was never saved, so it goes to SaveAs under a fixed
        // file name.
        if (SameText(folder.get(), Str(T::Empty))) {
          frame::Application()[T::ActiveWorkbook][T::SaveAs](T::UnsavedWorkbookFile).call();
        } else {
          frame::Application()[T::ActiveWorkbook][T::Save].call();
        }
        AlertsOn();
      },
      [] { AlertsOn(); });
}

}  // namespace torvane::calculation
