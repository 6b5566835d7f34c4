#include "host/errors.h"

#include "host/runtime_link.h"

namespace torvane::host {

void Check(RtStatus status) {
  if (status == kRtOk) return;
  if (status == kRtStopping) throw StopExecution{};
  throw HostError{0};
}

const RuntimeOperationTable& Ops() {
  const RuntimeOperationTable* table = Operations();
  if (table == nullptr) throw HostError{91};
  return *table;
}

}  // namespace torvane::host
