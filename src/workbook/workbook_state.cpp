/*
 * Holds two 16-bit flags in file-local storage, returns references to them for reading and
 * writing, and registers a reset that sets both back to zero.
 */
#include "workbook/workbook_state.h"

#include "frame/module_state.h"

namespace torvane::workbook {
namespace {

std::int16_t resetInProgress = 0;
std::int16_t lockSuspended = 0;

void ResetWorkbookState() {
  resetInProgress = 0;
  lockSuspended = 0;
}

const frame::ModuleStateRegistration registration{&ResetWorkbookState};

}  // namespace

std::int16_t& ResetInProgress() {
  return resetInProgress;
}
std::int16_t& LockSuspended() {
  return lockSuspended;
}

}  // namespace torvane::workbook
