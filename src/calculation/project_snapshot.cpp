/*
 * Copies what the default instance of the project-information form shows into the variables a
 * ProjectInfoRefs points at. Flags and revision numbers are converted from the controls' values,
 * and texts are taken from the controls' text. Each read runs as its own step after resumeNext, so
 * a read that fails is passed over. Its variable keeps its earlier content and the remaining reads
 * still run.
 */
#include "calculation/project_snapshot.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "frame/string_table.h"
#include "frame/text_assignment.h"

namespace torvane::calculation {

using namespace host;

namespace {

Value ControlValue(const Object& form, TextId control) {
  return form[control][T::Value].get();
}

Text ControlText(const Object& form, TextId control) {
  return ToText(form[control][T::Text].get());
}

// The form object of the default instance of fmProInf, or Nothing.
Object ProjectInfoForm() {
  // Makes sure the form's default instance exists and takes its record. A null record gives
  // Nothing, which sends ReadProjectInfoFromForm down its no-form branch.
  FormInstanceRecord* record = *frame::EnsureFormDefaultInstance(&frame::ProjectInfoFormInstance());
  return record != nullptr ? Object(record->form) : Object();
}

}  // namespace

void ReadProjectInfoFromForm(const ProjectInfoRefs& info) {
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  Object form;
  frame.step([&] { form = ProjectInfoForm(); });
  const ProjectInfoControls& controls = kProjectInfoControls;
  // Without a form nothing is read: every value keeps its content, and the
  // member designation falls back as for an empty box.
  if (form.isNothing()) {
    frame.step(
        [&] { frame::AssignText(info.memberDesignation(), Str(T::DefaultMemberDesignation)); });
    return;
  }
  frame.step([&] { *info.skipFlag = ToBoolean(ControlValue(form, controls.skipFlag)); });
  // Stops one short of kHeaderTextCount, so it reads header texts 0 to 7. The last one, the member
  // designation, is handled below with its fallback.
  for (std::size_t i = 0; i + 1 < kHeaderTextCount; ++i) {
    frame.step([&] {
      frame::AssignText(*info.headerTexts[i], ControlText(form, controls.headerTexts[i]).get());
    });
  }
  const TextId memberDesignationBox = controls.headerTexts.back();
  // A box whose text equals NullText, for example an empty box, gives the default designation. Any
  // other text is copied as it stands.
  frame.when(
      [&] {
        return SameText(ControlText(form, memberDesignationBox).get(),
                        frame::TextConstants().NullText);
      },
      [&] {
        frame.step(
            [&] { frame::AssignText(info.memberDesignation(), Str(T::DefaultMemberDesignation)); });
      },
      [&] {
        frame.step([&] {
          frame::AssignText(info.memberDesignation(),
                            ControlText(form, memberDesignationBox).get());
        });
      });
  for (std::size_t n = 0; n < kRevisionCount; ++n) {
    const ProjectInfoRefs::Revision& revision = info.revisions[n];
    const ProjectInfoControls::Revision& names = controls.revisions[n];
    // The included flag goes through ToBoolean and the revision number through ToInteger, both
    // into the caller's 16-bit variables.
    frame.step([&] { *revision.included = ToBoolean(ControlValue(form, names.included)); });
    frame.step([&] { *revision.number = ToInteger(ControlValue(form, names.number)); });
    for (std::size_t i = 0; i < kRevisionTextCount; ++i) {
      frame.step(
          [&] { frame::AssignText(*revision.texts[i], ControlText(form, names.texts[i]).get()); });
    }
  }
}

}  // namespace torvane::calculation
