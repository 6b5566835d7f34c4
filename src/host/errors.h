// How a runtime failure travels inside the library: as a C++ exception that the
// procedure frames and entry points catch. No exception leaves the library.
#pragma once

#include <cstdint>

#include "runtime/operation_table.h"

namespace torvane::host {

// An error raised by a runtime operation (its number is in the error object).
struct HostError {
  std::int32_t number;
};

// All running code is being stopped (EndAllExecution): nothing catches it but
// the entry points, which return to the workbook.
struct StopExecution {};

// Turns a runtime status into the exception that reports it.
void Check(RtStatus status);

// The bound operation table; a HostError when the library is not bound.
const RuntimeOperationTable& Ops();

}  // namespace torvane::host
