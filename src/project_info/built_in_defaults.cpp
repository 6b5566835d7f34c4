/*
 * Fills the default instance of the project-information form with built-in values by walking a
 * fixed table of assignments. Each assignment runs as its own step of one procedure frame in
 * resume-next mode, so a failing assignment is skipped and the rest still run. Each table entry
 * names a control and a property and carries either a text or a flag. The entry's property decides
 * which of the two is put.
 */
#include "project_info/built_in_defaults.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "project_info/default_form.h"

namespace torvane::project_info {

using host::T;

namespace {

// One assignment: a control's Text receives a text; its Value or Enabled a flag.
struct DefaultStep {
  TextId control;
  TextId property;
  // Used only when property is Text; entries for Value or Enabled leave it Empty.
  TextId text = TextId::Empty;
  // Used only for Value and Enabled; put as a Boolean argument.
  bool flag = false;
};

// These helpers keep property and payload consistent: Ticked(box, true) gives property Value, text
// Empty and flag true, so the loop below puts the flag.
constexpr DefaultStep Text(TextId control, TextId text) {
  return {control, T::Text, text};
}
constexpr DefaultStep Ticked(TextId control, bool ticked) {
  return {control, T::Value, TextId::Empty, ticked};
}
constexpr DefaultStep Enabled(TextId control, bool enabled) {
  return {control, T::Enabled, TextId::Empty, enabled};
}

// In this order: each revision row's check box before its texts and its
// enabled states, so that these end as listed whatever the box's click
// handler did to them.
constexpr DefaultStep kBuiltInDefaults[] = {
    Ticked(T::SkipCheckBox, false),
    Text(T::ClientNameBox, T::BuiltInClientName),
    Text(T::ProjectNumberBox, T::BuiltInProjectNumber),
    Text(T::DocumentNumberBox, T::BuiltInDocumentNumber),
    Text(T::ProjectTitleBox, T::BuiltInPlaceholder),
    Text(T::StructureNameBox, T::BuiltInStructureName),
    Text(T::StructureTypeBox, T::BuiltInStructureType),
    Text(T::StructuralMemberBox, T::BuiltInPlaceholder),
    Text(T::LocationGridBox, T::BuiltInPlaceholder),
    Text(T::MemberDesignationBox, T::BuiltInPlaceholder),
    Ticked(T::Revision1CheckBox, true),
    Text(T::Revision1NumberBox, T::BuiltInRevisionNumber),
    Text(T::Revision1PreparedByBox, T::BuiltInPreparedBy),
    Text(T::Revision1PreparedDateBox, T::BuiltInRevisionDate),
    Text(T::Revision1CheckedByBox, T::BuiltInCheckedBy),
    Text(T::Revision1CheckedDateBox, T::BuiltInRevisionDate),
    Enabled(T::Revision1NumberBox, true),
    Enabled(T::Revision1PreparedByBox, true),
    Enabled(T::Revision1PreparedDateBox, true),
    Enabled(T::Revision1CheckedByBox, true),
    Enabled(T::Revision1CheckedDateBox, true),
    Ticked(T::Revision2CheckBox, false),
    Text(T::Revision2NumberBox, T::Empty),
    Text(T::Revision2PreparedByBox, T::Empty),
    Text(T::Revision2PreparedDateBox, T::Empty),
    Text(T::Revision2CheckedByBox, T::Empty),
    Text(T::Revision2CheckedDateBox, T::Empty),
    Enabled(T::Revision2NumberBox, false),
    Enabled(T::Revision2PreparedByBox, false),
    Enabled(T::Revision2PreparedDateBox, false),
    Enabled(T::Revision2CheckedByBox, false),
    Enabled(T::Revision2CheckedDateBox, false),
    Ticked(T::Revision3CheckBox, false),
    Text(T::Revision3NumberBox, T::Empty),
    Text(T::Revision3PreparedByBox, T::Empty),
    Text(T::Revision3PreparedDateBox, T::Empty),
    Text(T::Revision3CheckedByBox, T::Empty),
    Text(T::Revision3CheckedDateBox, T::Empty),
    Enabled(T::Revision3NumberBox, false),
    Enabled(T::Revision3PreparedByBox, false),
    Enabled(T::Revision3PreparedDateBox, false),
    Enabled(T::Revision3CheckedByBox, false),
    Enabled(T::Revision3CheckedDateBox, false),
};

}  // namespace

void SetBuiltInDefaults() {
  frame::Procedure frame;
  // Resume-next is set before any step, so a failure in any later step, including a single
  // assignment, is skipped instead of ending the procedure.
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  host::Object form;
  // form is captured by reference, so every later step sees the object assigned here; if this step
  // fails, form stays Nothing.
  frame.step([&] { form = DefaultProjectInfoForm(); });
  for (const DefaultStep& step : kBuiltInDefaults) {
    // One step per entry, in table order, so a failing assignment costs only that entry, and the
    // ordering the table relies on is kept.
    frame.step([&] {
      if (step.property == T::Text) {
        // A TextId argument becomes the string table's text for that slot.
        form[step.control][step.property].put(step.text);
      } else {
        // A bool argument reaches the host as a VT_BOOL of VARIANT_TRUE or VARIANT_FALSE.
        form[step.control][step.property].put(step.flag);
      }
    });
  }
}

}  // namespace torvane::project_info
