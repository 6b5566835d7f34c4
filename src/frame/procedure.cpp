/*
 * Binds the procedure frame to the runtime: construction enters a runtime procedure and
 * destruction leaves it. setMode arms the error trap before setting any nonzero mode, and mode()
 * reports 0 when no table is bound.
 */
#include "frame/procedure.h"

#include "host/runtime_link.h"

namespace torvane::frame {

Procedure::Procedure() {
  host::Check(host::Ops().EnterProcedure(0));
}

Procedure::~Procedure() {
  const RuntimeOperationTable* ops = host::Operations();
  if (ops != nullptr && ops->LeaveProcedure != nullptr) ops->LeaveProcedure();
}

std::int32_t Procedure::mode() const {
  const RuntimeOperationTable* ops = host::Operations();
  return ops != nullptr && ops->GetTrappedErrorMode != nullptr ? ops->GetTrappedErrorMode() : 0;
}

void Procedure::setMode(std::int32_t mode) {
  const RuntimeOperationTable& ops = host::Ops();
  if (mode != 0) host::Check(ops.ArmErrorTrap());
  ops.SetErrorTrapMode(mode);
}

}  // namespace torvane::frame

namespace torvane::frame {

bool Procedure::nextElement(host::Enumeration& enumeration, host::Value& element) {
  try {
    return enumeration.next(element);
  } catch (const host::HostError&) {
    // Under resume-next, a failing Next ends the For Each loop instead of running the body again.
    if (mode() != 2) throw;
    return false;
  }
}

}  // namespace torvane::frame
