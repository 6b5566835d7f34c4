#include "workbook/start_application.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "frame/string_table.h"
#include "frame/text_assignment.h"
#include "project_info/form_data.h"
#include "samples/sample_procedures.h"
#include "services/form_clearing.h"
#include "services/form_showing.h"
#include "services/message_step.h"
#include "services/messages.h"
#include "services/services_state.h"
#include "services/sheet_visibility.h"
#include "workbook/guide_pages.h"
#include "workbook/interface_lock.h"

namespace torvane::workbook {

using namespace host;

namespace {

constexpr std::int32_t kWindowMaximised = -4137;

// Shows a guide page with OK and Cancel; any other answer than OK has closed
// the active workbook and ends the start-up.
bool PageConfirmed(Value page) {
  frame::MessageText() = std::move(page);
  frame::ConfirmOrCloseWorkbook(frame::MessageText().get(),
                                frame::MessageStyles().StyleInfoOkCancel.get());
  return frame::MessageAnswer() == frame::kAnswerOk;
}

// Only the user's own No discards the data last saved: a question box that
// could not be shown, or that gave any other answer, keeps it.
bool KeepLastSavedData() {
  Text answer;
  frame::MessageAnswer() = 0;  // no answer yet
  frame::MessageText() = TextValue(Str(T::KeepLastSavedDataQuestion));
  frame::AskYesNo(frame::MessageText().get(), frame::MessageStyles().StyleQuestionYesNo.get(),
                  *answer.address());
  const bool answeredNo =
      frame::MessageAnswer() == frame::kAnswerNo && SameText(answer.get(), Str(T::AnswerNoMarker));
  return !answeredNo;
}

// No: a fresh start with the form over the home sheet.
void StartAfresh() {
  frame::DeleteOutputSheets();
  const Object formData = frame::Application()[T::Worksheets](T::FormDataSheet).object();
  const Object first = formData[T::Cells](std::int16_t{1}, std::int16_t{1}).object();
  const Object last = formData[T::Cells](std::int16_t{100}, std::int16_t{50}).object();
  formData[T::Range](first, last)[T::Value].put(frame::TextConstants().NullText);
  frame::ClearAllFormInputs();
  frame::ClearAllFormComboLists();
  BSTR formName = Str(T::ProjectInfoFormName);
  frame::ShowFormByName(formName);
}

// Yes: the form filled from "FormData" and hidden, "Load Cases" alone with A3 selected.
void StartWithLastSavedData() {
  project_info::RestoreProjectInfo();
  frame::AssignText(frame::TargetSheetName(), Str(T::LoadCases));
  frame::ShowOnlySheet(*frame::TargetSheetName().address());
  frame::Application()[T::Sheets](frame::TargetSheetName())[T::Activate].call();
  frame::Application()[T::ActiveSheet][T::Cells](std::int16_t{3}, std::int16_t{1})[T::Select]
      .call();
  frame::HideAllForms();
}

}  // namespace

void StartApplication() {
  frame::Procedure frame;
  // The lock settings, each skipped when it fails; screen updating stays off.
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  frame.step([] { frame::InitialiseMessageStyles(); });
  frame.step([] { frame::ScreenUpdatingOff(); });
  frame.step([] { frame::Application()[T::DisplayAlerts].put(false); });
  frame.step([] { DisableCommandBar(T::PlyCommandBar); });
  frame.step([] { DisableCommandBar(T::ControlToolboxCommandBar); });
  frame.step([] { RunLockRibbonMacro(); });
  frame.step([] { frame::Application()[T::ActiveWindow][T::DisplayHeadings].put(false); });

  // From here the first failure ends the start-up.
  frame.noTrap();
  frame::Application()[T::DisplayFullScreen].put(true);
  frame::Application()[T::WindowState].put(kWindowMaximised);
  frame::ShowOnlyHomeSheet();
  if (!PageConfirmed(UserGuidePage())) return;
  if (!PageConfirmed(IntroductionPage())) return;
  frame::LoadProjectInfoForm();
  if (KeepLastSavedData()) {
    StartWithLastSavedData();
  } else {
    StartAfresh();
  }
  samples::FillLoadCaseDropDowns();
}

}  // namespace torvane::workbook
