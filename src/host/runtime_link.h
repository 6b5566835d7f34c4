// The library's link to its host runtime: the bound operation table, or none.
// Only the host facade and the frame use it. Read inline, as every operation
// of every statement goes through it.
#pragma once

#include "runtime/operation_table.h"

namespace torvane::host {

namespace detail {
// The bound table, or null while the library is not bound (before a binding
// succeeded, and after TearDown unloaded the runtime).
inline const RuntimeOperationTable* boundTable = nullptr;
}  // namespace detail

inline const RuntimeOperationTable* Operations() {
  return detail::boundTable;
}
inline bool IsBound() {
  return detail::boundTable != nullptr && detail::boundTable->EnterProcedure != nullptr;
}
inline void BindOperations(const RuntimeOperationTable* table) {
  detail::boundTable = table;
}
inline void UnbindOperations() {
  detail::boundTable = nullptr;
}

}  // namespace torvane::host
