#include "project_info/next_button.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "frame/string_table.h"
#include "frame/text_assignment.h"
#include "project_info/default_form.h"
#include "project_info/project_info_state.h"
#include "project_info/validation.h"
#include "services/messages.h"
#include "services/services_state.h"
#include "services/sheet_visibility.h"

namespace torvane::project_info {

using namespace host;

namespace {

// The controls of the proceed check after Skip: the header boxes, revision
// row 1's check box, then its five boxes.
constexpr TextId kHeaderBoxes[] = {
    T::ClientNameBox,       T::ProjectNumberBox, T::DocumentNumberBox,
    T::ProjectTitleBox,     T::StructureNameBox, T::StructureTypeBox,
    T::StructuralMemberBox, T::LocationGridBox,  T::MemberDesignationBox};
constexpr TextId kRevision1Boxes[] = {T::Revision1NumberBox, T::Revision1PreparedByBox,
                                      T::Revision1PreparedDateBox, T::Revision1CheckedByBox,
                                      T::Revision1CheckedDateBox};

// The tips: each piece, then that many line breaks.
struct TipsPiece {
  TextId text;
  int lineBreaks;
};
constexpr TipsPiece kTips[] = {
    {T::TipsTitle, 3},        {T::TipsEntering, 0}, {T::TipsEnteringEnd, 1}, {T::TipsRevisions, 0},
    {T::TipsRevisionsEnd, 2}, {T::TipsPrinting, 0}, {T::TipsPrintingEnd, 2}, {T::TipsSkip, 0},
    {T::TipsSkipEnd, 3},      {T::TipsNote, 0},
};

bool HasValue(const Object& form, TextId control, bool value) {
  return Equal(form[control][T::Value].get(), Value::FromBoolean(value));
}

bool IsEmptyText(const Object& form, TextId box) {
  return SameText(ToText(form[box][T::Text].get()).get(), Str(T::Empty));
}

// All sixteen terms, each read whatever the others give.
bool NothingFilled(const Object& form) {
  bool empty = HasValue(form, T::SkipCheckBox, false);
  for (TextId box : kHeaderBoxes) empty = IsEmptyText(form, box) && empty;
  empty = HasValue(form, T::Revision1CheckBox, false) && empty;
  for (TextId box : kRevision1Boxes) empty = IsEmptyText(form, box) && empty;
  return empty;
}

// "Load Cases" alone and active with A3 selected, then every form hidden; a
// failing step is skipped.
void MoveOnToLoadCases(frame::Procedure& frame) {
  frame.step([] { frame::AssignText(frame::TargetSheetName(), Str(T::LoadCases)); });
  frame.step([] { frame::ShowOnlySheet(*frame::TargetSheetName().address()); });
  frame.step([] { frame::Application()[T::Sheets](frame::TargetSheetName())[T::Activate].call(); });
  frame.step([] {
    frame::Application()[T::ActiveSheet][T::Cells](std::int16_t{3}, std::int16_t{1})[T::Select]
        .call();
  });
  frame.step([] { frame::HideAllForms(); });
}

Value TipsText() {
  Value text = TextValue(Str(T::Empty));
  for (const TipsPiece& piece : kTips) {
    text = Concat(text, TextValue(Str(piece.text)));
    for (int i = 0; i < piece.lineBreaks; ++i)
      text = Concat(text, TextValue(frame::TextConstants().NewLineText));
  }
  return text;
}

}  // namespace

void OnNextClick(FormInstanceRecord* record) {
  const Object form = FormOf(record);
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  // Skip counts as ticked only when it reads True: a Skip that cannot be read
  // leads to the checks, not past them.
  bool skip = false;
  frame.step([&] { skip = HasValue(form, T::SkipCheckBox, true); });
  if (skip) {
    MoveOnToLoadCases(frame);
    return;
  }
  frame.step([&] { ValidateProjectInfo(record); });
  if (frame::InputErrorFlag() == 1) return;
  frame.step([&] { ProceedIfAnyFieldFilled(record); });
}

void ProceedIfAnyFieldFilled(FormInstanceRecord* record) {
  const Object form = FormOf(record);
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  frame.step([] { frame::InitialiseMessageStyles(); });
  frame::InputErrorFlag() = 0;
  bool refuse = true;  // a term that cannot be read leads to the refusal
  frame.step([&] { refuse = NothingFilled(form); });
  if (!refuse) {
    MoveOnToLoadCases(frame);
    return;
  }
  frame::InputErrorFlag() = 1;
  frame::MessageText() = TextValue(Str(T::ProceedNeedsSkipMessage));
  frame.step([&] {
    frame::ShowMessageFocusDefault(form, frame::MessageText().get(),
                                   frame::MessageStyles().StyleInfo.get());
  });
}

void ShowProjectInfoTips(FormInstanceRecord*) {
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  frame.step([] { frame::InitialiseMessageStyles(); });
  frame::InputErrorFlag() = 0;
  frame.step([] { frame::MessageText() = TipsText(); });
  frame.step([] {
    frame::ShowNoticeB(frame::MessageText().get(), frame::MessageStyles().StyleInfo.get(),
                       frame::InputErrorFlag());
  });
}

}  // namespace torvane::project_info
