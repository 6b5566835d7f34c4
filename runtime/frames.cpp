// Procedure frames, error traps, the error object and the stop of all code.
#include "operations.h"

namespace runtime {
namespace {

// The error object: Number and Description of the last error, and Clear.
class ErrorObject final : public automation::DispatchObject {
 public:
  ErrorObject() : DispatchObject(u"ErrObject") {}

 protected:
  // Every member reads the current state, so any error object sees the latest error. The empty
  // member name reads Number, and Clear empties both fields.
  Variant Dispatch(const automation::MemberCall& call) override {
    State& state = Current();
    if (call.is(u"Number") || call.member().empty()) return Variant::FromLong(state.errorNumber);
    if (call.is(u"Description")) return Variant::FromText(state.errorDescription);
    if (call.is(u"Clear")) {
      state.errorNumber = 0;
      state.errorDescription.clear();
      return {};
    }
    automation::FailUnknownMember(u"ErrObject", call.member());
  }
};

}  // namespace

// Each frame remembers how many chains were open on entry, so leaving drops any chain the
// procedure left behind.
RtStatus EnterProcedure(std::int32_t) {
  State& state = Current();
  if (state.stopping) return kRtStopping;  // no frame: nothing runs during a stop
  state.frames.push_back(Frame{0, state.chains.size(), {}});
  return kRtOk;
}

void LeaveProcedure() {
  State& state = Current();
  if (state.frames.empty()) return;
  const std::size_t base = state.frames.back().chainBase;
  state.chains.truncate(base);
  state.frames.pop_back();
  if (state.frames.empty() && state.stopping) {
    // The outermost call unwound: the stop is complete, reset the program.
    const RtResetRoutine reset = state.pendingReset;
    state.stopping = false;
    state.pendingReset = nullptr;
    if (reset != nullptr) reset();
  }
}

// Nothing is armed here; the call only reports whether a stop is under way.
RtStatus ArmErrorTrap() {
  return Stopping() ? kRtStopping : kRtOk;
}
RtStatus ArmErrorTrapEntry() {
  return Stopping() ? kRtStopping : kRtOk;
}

// With no frame open the mode is dropped, and GetTrappedErrorMode then reads 0.
void SetErrorTrapMode(std::int32_t mode) {
  State& state = Current();
  if (!state.frames.empty()) state.frames.back().mode = mode;
}

std::int32_t GetTrappedErrorMode() {
  const State& state = Current();
  return state.frames.empty() ? 0 : state.frames.back().mode;
}

void LineLabel(std::int32_t) {}

std::int32_t IsStopping() {
  return Stopping() ? 1 : 0;
}

RtStatus GetErrorObject(IDispatch** errorObject) {
  if (errorObject == nullptr) return Raise(5, u"Invalid procedure call or argument");
  // Whatever object the variable held is released and replaced by a new error object, whose
  // reference the variable takes.
  if (*errorObject != nullptr) (*errorObject)->Release();
  *errorObject = automation::MakeObject<ErrorObject>().release();
  return kRtOk;
}

RtStatus RaiseError(std::int32_t number, BSTR description) {
  return Raise(number, std::u16string(automation::View(description)));
}

// Marks the stop and drops every open chain. Frames stay for each LeaveProcedure to unwind, and
// the last one runs the reset. Until then, operations that check for a stop refuse to run.
RtStatus EndAllExecution(RtResetRoutine reset) {
  State& state = Current();
  state.stopping = true;
  state.pendingReset = reset;
  state.chains.clear();
  if (state.frames.empty()) LeaveProcedure();  // nothing to unwind: reset at once
  return kRtStopping;
}

RtStatus RegisterSelfObject(IDispatch* form) {
  State& state = Current();
  if (!state.frames.empty()) state.frames.back().selfObjects.emplace_back(form);
  return kRtOk;
}

RtStatus StringRefFromVariantArg(BSTR* temporary, VARIANT* copy, BSTR** reference) {
  if (temporary == nullptr || copy == nullptr || reference == nullptr)
    return Raise(5, u"Invalid procedure call or argument");
  // A string passed by reference, directly or in a by-reference variant holding text, is used in
  // place so writes reach the caller's variable. Any other value is converted into the temporary,
  // which is freed and refilled.
  if (copy->vt == (VT_BYREF | VT_BSTR)) {
    *reference = copy->pbstrVal;
    return kRtOk;
  }
  if (copy->vt == (VT_BYREF | VT_VARIANT) && copy->pvarVal != nullptr &&
      copy->pvarVal->vt == VT_BSTR) {
    *reference = &copy->pvarVal->bstrVal;
    return kRtOk;
  }
  auto text = automation::ToText(*copy);
  if (!text) {
    // A failed conversion raises the number ToText reports: Invalid use of Null for Null, and Type
    // mismatch otherwise.
    return Raise(text.error, text.error == automation::kInvalidUseOfNull ? u"Invalid use of Null"
                                                                         : u"Type mismatch");
  }
  SysFreeString(*temporary);
  *temporary = automation::AllocText(text.value);
  *reference = temporary;
  return kRtOk;
}

void MakeErrorValue(std::int32_t number, VARIANT* result) {
  if (result == nullptr) return;
  VariantClear(result);
  *result = automation::MakeError(number);
}

}  // namespace runtime
