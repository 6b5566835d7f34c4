/*
 * Holds the bound runtime operation table in a file-local pointer that binding sets, unbinding
 * clears, and readers get as is, null included.
 */
#include "host/runtime_link.h"

namespace torvane::host {
namespace {

const RuntimeOperationTable* boundTable = nullptr;

}  // namespace

const RuntimeOperationTable* Operations() {
  return boundTable;
}
bool IsBound() {
  // A table only counts as bound when its EnterProcedure operation is also present.
  return boundTable != nullptr && boundTable->EnterProcedure != nullptr;
}
void BindOperations(const RuntimeOperationTable* table) {
  boundTable = table;
}
void UnbindOperations() {
  boundTable = nullptr;
}

}  // namespace torvane::host
