/*
 * Clears the project-information form in one resume-next frame: the controls, the LogoPath
 * variable and the stored path cell, each a separate step so that one failure leaves the others to
 * run.
 */
#include "project_info/clearing.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "frame/string_table.h"
#include "frame/text_assignment.h"
#include "project_info/default_form.h"
#include "project_info/project_info_state.h"
#include "services/form_clearing.h"

namespace torvane::project_info {

using namespace host;

namespace {

constexpr std::int16_t kLogoPathRow = 1;
// Row 1 with column 100 addresses cell CV1.
constexpr std::int16_t kLogoPathColumn = 100;  // CV

}  // namespace

void ClearProjectInfo(FormInstanceRecord* record) {
  const Object form = FormOf(record);
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  frame.step([&] { frame::ClearFormControls(form); });
  frame.step([] { frame::AssignText(LogoPath(), frame::TextConstants().NullText); });
  frame.step([] {
    frame::Application()[T::Worksheets](T::FormDataSheet)[T::Cells](kLogoPathRow,
                                                                    kLogoPathColumn)[T::Value]
        .put(frame::TextConstants().NullText);
  });
}

}  // namespace torvane::project_info
