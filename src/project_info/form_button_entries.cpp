// Entry points of the project-information form's buttons and check boxes:
// the checks, Next, the tips, Skip, the revision rows and Clear.
#include "frame/entry_arguments.h"
#include "project_info/clearing.h"
#include "project_info/next_button.h"
#include "project_info/revision_rows.h"
#include "project_info/validation.h"

using namespace torvane;
using frame::FormProcedureEntry;

namespace {

// The entries that export a procedure itself: the caller passes a reference to
// its form (a pointer to its variable that holds the form object) and arms no
// trap; the procedure's own mode handles its errors, and nothing, not even a
// stop, reaches the caller. Without a reference nothing runs.
template <class Procedure>
void ProcedureItself(IDispatch* const* form, Procedure&& procedure) {
  if (!host::IsBound() || form == nullptr) return;
  FormInstanceRecord reference{};
  reference.form = *form;
  try {
    procedure(&reference);
  } catch (...) {
    // Ends the call quietly.
  }
}

}  // namespace

TORVANE_ENTRY(void, j2gvpneq0, x5gx6275a, (IDispatch * form)) {
  FormProcedureEntry(form,
                     [](FormInstanceRecord* record) { project_info::ValidateProjectInfo(record); });
}

TORVANE_ENTRY(void, w2dz4jm1f8, p1lqcglif2, (IDispatch * *form)) {
  ProcedureItself(form,
                  [](FormInstanceRecord* record) { project_info::ValidateProjectInfo(record); });
}

TORVANE_ENTRY(void, w0zfymedh4vmbz, e4zm7w1d8rco, (IDispatch * form)) {
  FormProcedureEntry(form, [](FormInstanceRecord* record) { project_info::OnNextClick(record); });
}

TORVANE_ENTRY(void, d4af0wq0uc24mzf, n7uhk9zr5peuk, (IDispatch * form)) {
  FormProcedureEntry(
      form, [](FormInstanceRecord* record) { project_info::ProceedIfAnyFieldFilled(record); });
}

TORVANE_ENTRY(void, h3a07zlzxf, x8m4wn28sv, (IDispatch * *form)) {
  ProcedureItself(
      form, [](FormInstanceRecord* record) { project_info::ProceedIfAnyFieldFilled(record); });
}

TORVANE_ENTRY(void, j6hk9g1fyd, j2t15g8q, (IDispatch * form)) {
  FormProcedureEntry(form,
                     [](FormInstanceRecord* record) { project_info::ShowProjectInfoTips(record); });
}

TORVANE_ENTRY(void, r4abexc62a4d20, s4fn6c1bnok9qjo, (IDispatch * form)) {
  FormProcedureEntry(form, [](FormInstanceRecord* record) { project_info::OnSkipClick(record); });
}

TORVANE_ENTRY(void, z3sdre8eqkhl, t4lkp1to16, (IDispatch * form)) {
  FormProcedureEntry(form,
                     [](FormInstanceRecord* record) { project_info::OnRevision1Click(record); });
}

TORVANE_ENTRY(void, h2fvz3s6hwfx5, c2w9gdnf, (IDispatch * form)) {
  FormProcedureEntry(form,
                     [](FormInstanceRecord* record) { project_info::OnRevision2Click(record); });
}

TORVANE_ENTRY(void, p2xngn63oqsrx8, n4nvquf8g, (IDispatch * form)) {
  FormProcedureEntry(form,
                     [](FormInstanceRecord* record) { project_info::OnRevision3Click(record); });
}

TORVANE_ENTRY(void, s6nquye5, r3cyv3k7vt3, (IDispatch * form)) {
  FormProcedureEntry(form,
                     [](FormInstanceRecord* record) { project_info::ClearProjectInfo(record); });
}
