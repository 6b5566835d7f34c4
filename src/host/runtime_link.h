// The library's link to its host runtime: the bound operation table, or none.
// Only the host facade and the frame use it.
#pragma once

#include "runtime/operation_table.h"

namespace torvane::host {

// The bound table, or null while the library is not bound (before a binding
// succeeded, and after TearDown unloaded the runtime).
const RuntimeOperationTable* Operations();
bool IsBound();
void BindOperations(const RuntimeOperationTable* table);
void UnbindOperations();

}  // namespace torvane::host
