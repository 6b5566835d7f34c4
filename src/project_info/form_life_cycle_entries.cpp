// Entry points of the form events of fmProInf. Each receives the form object;
// the Initialize entry first makes the form's instance record.
#include "frame/entry_arguments.h"
#include "frame/text_assignment.h"
#include "project_info/form_life_cycle.h"

using namespace torvane;
using frame::Required;

namespace {

// Makes the form's record and stores in it its destructor and the text "Controls".
void MakeFormInstanceRecord(IDispatch* form) {
  FormInstanceRecord* record = frame::CreateFormInstanceRecord(form);
  record->destroy = &project_info::DestroyFormInstanceRecord;
  frame::AssignText(record->controlsText, host::Str(TextId::Controls));
}

}  // namespace

// The record is made under the armed trap before any error mode is set.
TORVANE_ENTRY(void, i3dxlrogskfxut0, i6upiyr2u7i8hx, (IDispatch * form)) {
  frame::FormEntry(form, [&](frame::EntryFrame& entry) {
    MakeFormInstanceRecord(form);
    entry.setModeOne();
    project_info::OnFormInitialize(frame::FormInstanceOf(form));
  });
}

TORVANE_ENTRY(void, g6ln9fcbxe5d4nq, r2qgq70vb4,
              (IDispatch * form, std::int16_t* cancel, std::int16_t* closeMode)) {
  frame::FormProcedureEntry(form, [&](FormInstanceRecord* record) {
    project_info::OnFormQueryClose(record, Required(cancel), Required(closeMode));
  });
}

TORVANE_ENTRY(void, s5aphj94l6ek, k4v8m5laiglgilz, (IDispatch * form)) {
  frame::FormProcedureEntry(
      form, [](FormInstanceRecord* record) { project_info::OnFormTerminate(record); });
}
