/*
 * Any status other than stopping throws HostError 0, and the runtime's error object holds the
 * actual number.
 */
#include "host/errors.h"

namespace torvane::host {

void ThrowFor(RtStatus status) {
  if (status == kRtStopping) throw StopExecution{};
  throw HostError{0};
}

void ThrowNotBound() {
  throw HostError{91};
}

}  // namespace torvane::host
