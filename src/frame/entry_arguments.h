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

// Inside an entry of a form's event or control: registers the form object in
// the entry's frame and runs `body` with the form's instance record.
template <class Body>
void RunWithFormRecord(IDispatch* form, Body&& body) {
  RegisterFormInFrame(form);
  body(FormInstanceOf(form));
}

// A procedure entry of a form's event or control (it does nothing while the
// library is not bound).
template <class Body>
void FormProcedureEntry(IDispatch* form, Body&& body) {
  ProcedureEntry([&] { RunWithFormRecord(form, body); });
}

}  // namespace torvane::frame
