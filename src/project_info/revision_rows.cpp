/*
 * Holds the click handlers for Skip and the three revision check boxes. Each revision handler maps
 * its row to index 0 to 2 and calls OnRevisionClick. That reads the row's box, unticks every later
 * row, then applies Unticked or Ticked. Every form access is a frame step under resume-next, so a
 * failing step is skipped and the next one still runs. The spans over kRows depend on the rows
 * being listed in table order.
 */
#include "project_info/revision_rows.h"

#include <optional>
#include <span>

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "project_info/default_form.h"
#include "services/form_clearing.h"
#include "services/messages.h"

namespace torvane::project_info {

using namespace host;

namespace {

// One revision row: its check box, then its five boxes in the order the caption and enabling steps
// walk them.
struct RevisionRow {
  TextId checkBox;
  // Revision number, prepared by, prepared date, checked by, checked date.
  TextId boxes[5];
};

constexpr RevisionRow kRows[] = {
    {T::Revision1CheckBox,
     {T::Revision1NumberBox, T::Revision1PreparedByBox, T::Revision1PreparedDateBox,
      T::Revision1CheckedByBox, T::Revision1CheckedDateBox}},
    {T::Revision2CheckBox,
     {T::Revision2NumberBox, T::Revision2PreparedByBox, T::Revision2PreparedDateBox,
      T::Revision2CheckedByBox, T::Revision2CheckedDateBox}},
    {T::Revision3CheckBox,
     {T::Revision3NumberBox, T::Revision3PreparedByBox, T::Revision3PreparedDateBox,
      T::Revision3CheckedByBox, T::Revision3CheckedDateBox}},
};

// For row index 0, later holds rows 2 and 3, so both their check boxes are disabled. For index 2,
// subspan(3) is empty, so only the row's own caption, texts and boxes change.
void Unticked(frame::Procedure& frame, const Object& form, std::size_t row) {
  const std::span<const RevisionRow> later = std::span(kRows).subspan(row + 1);
  frame.step([&] { form[kRows[row].checkBox][T::Caption].put(T::RevisionUntickedCaption); });
  for (TextId box : kRows[row].boxes) frame.step([&] { form[box][T::Text].put(T::Empty); });
  for (const RevisionRow& next : later)
    frame.step([&] { form[next.checkBox][T::Enabled].put(false); });
  for (TextId box : kRows[row].boxes) frame.step([&] { form[box][T::Enabled].put(false); });
}

// For index 0, row 2's check box is enabled and row 3's disabled. For index 1, only row 3's is
// enabled. For index 2, no check box changes.
void Ticked(frame::Procedure& frame, const Object& form, std::size_t row) {
  const std::span<const RevisionRow> later = std::span(kRows).subspan(row + 1);
  // The next row's box may be ticked now; any row after it not yet.
  bool next = true;
  for (const RevisionRow& laterRow : later) {
    frame.step([&] { form[laterRow.checkBox][T::Enabled].put(next); });
    // Set after the first put, so only the row right after this one receives true.
    next = false;
  }
  frame.step([&] { form[kRows[row].checkBox][T::Caption].put(T::RevisionTickedCaption); });
  for (TextId box : kRows[row].boxes) frame.step([&] { form[box][T::Enabled].put(true); });
}

void OnRevisionClick(FormInstanceRecord* record, std::size_t row) {
  const Object form = FormOf(record);
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  // A box that cannot be read changes nothing.
  std::optional<bool> unticked;
  frame.step([&] {
    unticked = Equal(form[kRows[row].checkBox][T::Value].get(), Value::FromBoolean(false));
  });
  if (!unticked) return;
  // Unticking a later row runs its own handler before the assignment returns.
  for (const RevisionRow& later : std::span(kRows).subspan(row + 1))
    frame.step([&] { form[later.checkBox][T::Value].put(false); });
  // The branch uses the value read before the later rows were unticked; the nested handlers do not
  // change it.
  if (*unticked) {
    Unticked(frame, form, row);
  } else {
    Ticked(frame, form, row);
  }
}

}  // namespace

// Only a tick acts. Unticking Skip, or a failed read, leaves every control as it is.
void OnSkipClick(FormInstanceRecord* record) {
  const Object form = FormOf(record);
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  frame.step([] { frame::InitialiseMessageStyles(); });
  // A Skip that cannot be read clears nothing.
  bool ticked = false;
  frame.step(
      [&] { ticked = Equal(form[T::SkipCheckBox][T::Value].get(), Value::FromBoolean(true)); });
  if (ticked) frame.step([&] { frame::ClearFormControls(form); });
}

// Rows are numbered 1 to 3 in the handler names and 0 to 2 in kRows.
void OnRevision1Click(FormInstanceRecord* form) {
  OnRevisionClick(form, 0);
}
void OnRevision2Click(FormInstanceRecord* form) {
  OnRevisionClick(form, 1);
}
void OnRevision3Click(FormInstanceRecord* form) {
  OnRevisionClick(form, 2);
}

}  // namespace torvane::project_info
