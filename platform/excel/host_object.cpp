#include "host_object.h"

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
    throw;
  }
}

}  // namespace excel
