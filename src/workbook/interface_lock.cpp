#include "workbook/interface_lock.h"

#include "frame/procedure.h"

namespace torvane::workbook {

void RestoreHostInterfaceAndReset() {
  // Runs RestoreHostInterface with resetData True once the restore is built;
  // until then the entry only keeps its frame.
  frame::Procedure frame;
}

}  // namespace torvane::workbook
