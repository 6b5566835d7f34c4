#include "frame/entry_point.h"

namespace torvane::frame {

EntryFrame::EntryFrame() {
  const RuntimeOperationTable& ops = host::Ops();
  host::Check(ops.EnterProcedure(0));
  ops.ArmErrorTrapEntry();
  ops.SetErrorTrapMode(1);
}

EntryFrame::~EntryFrame() {
  const RuntimeOperationTable* ops = host::Operations();
  if (ops != nullptr && ops->LeaveProcedure != nullptr) ops->LeaveProcedure();
}

void EntryFrame::onError() {
  const RuntimeOperationTable* ops = host::Operations();
  if (ops != nullptr) ops->SetErrorTrapMode(0);
}

}  // namespace torvane::frame
