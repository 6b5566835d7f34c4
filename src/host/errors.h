// How a runtime failure travels inside the library: as a C++ exception that the
// procedure frames and entry points catch. No exception leaves the library.
#pragma once

#include <cstdint>

#include "host/runtime_link.h"

namespace torvane::host {

// An error raised by a runtime operation (its number is in the error object).
struct HostError {
  std::int32_t number;
};

// All running code is being stopped (EndAllExecution): nothing catches it but
// the entry points, which return to the workbook.
struct StopExecution {};

// Throws the exception that reports a status other than done.
[[noreturn]] void ThrowFor(RtStatus status);
// Turns a runtime status into the exception that reports it.
inline void Check(RtStatus status) {
  if (status != kRtOk) ThrowFor(status);
}

// The bound operation table; a HostError when the library is not bound.
[[noreturn]] void ThrowNotBound();
inline const RuntimeOperationTable& Ops() {
  const RuntimeOperationTable* table = Operations();
  if (table == nullptr) ThrowNotBound();
  return *table;
}

}  // namespace torvane::host
