// Helpers of entry points whose arguments are the caller's variables, or a
// form of the workbook: a by-reference argument that arrives as a null pointer
// ends the call quietly instead of being read.
#pragma once

#include "frame/entry_point.h"
#include "frame/form_records.h"
#include "host/host.h"

namespace torvane::frame {

// The caller's variable behind a by-reference argument; an error when there is none.
template <class Variable>
Variable& Required(Variable* variable) {
  if (variable == nullptr) throw host::HostError{5};  // invalid procedure call or argument
  return *variable;
}

// The object behind a by-reference object argument (Nothing for a null pointer).
inline host::Object ObjectArgument(IDispatch* const* object) {
  return host::Object(object != nullptr ? *object : nullptr);
}

// An entry of a form's event or control: its form object registered in the
// entry's frame before the trap is armed; `body` receives the frame and sets
// mode 1 itself.
template <class Body>
void FormEntry(IDispatch* form, Body&& body) {
  detail::RunEntry([&](EntryFrame& frame) { frame.registerForm(form); }, body);
}

// A procedure entry of a form's event or control: mode 1, then `body` with
// the form's instance record (it does nothing while the library is not bound).
template <class Body>
void FormProcedureEntry(IDispatch* form, Body&& body) {
  FormEntry(form, [&](EntryFrame& frame) {
    frame.setModeOne();
    body(FormInstanceOf(form));
  });
}

}  // namespace torvane::frame
