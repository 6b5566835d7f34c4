/*
 * Brackets each member call with a recorder entry, closed with 0 or the failure's number; a
 * failure is rethrown, and an out-of-memory one is first noted as a memory shortfall.
 */
#include "host_object.h"

#include "members.h"
#include "platform/automation/memory_shortfalls.h"

namespace excel {

Variant HostObject::Dispatch(const MemberCall& call) {
  Recorder& recorder = context_->recorder;
  const auto index = recorder.begin(*this, call);
  try {
    Variant result = Answer(call);
    recorder.end(index, 0);
    return result;
  } catch (const automation::DispatchFailure& failure) {
    recorder.end(index, failure.number);
    if (failure.number == kOutOfMemory) automation::NoteMemoryShortfall();
    throw;
  }
}

}  // namespace excel
