/*
 * Keeps the list of signatures that each TORVANE_ENTRY registers during static initialisation. It
 * also passes each step of an entry's frame on to the runtime's operation table.
 */
#include "frame/entry_point.h"

#include <vector>

namespace torvane::frame {
namespace {

std::vector<EntrySignature>& Signatures() {
  // The vector is a function-local static, so registrations from other files' static initialisers
  // find it built, whatever order those files are initialised in.
  static std::vector<EntrySignature> signatures;
  return signatures;
}

}  // namespace

std::span<const EntrySignature> EntrySignatures() {
  return Signatures();
}

EntryRegistration::EntryRegistration(std::string_view name64, std::uint16_t argumentBytes32) {
  Signatures().push_back({name64, argumentBytes32});
}

EntryFrame::EntryFrame() {
  host::Check(host::Ops().EnterProcedure(0));
}

void EntryFrame::registerForm(IDispatch* form) {
  host::Check(host::Ops().RegisterSelfObject(form));
}

void EntryFrame::armTrap() {
  host::Ops().ArmErrorTrapEntry();
}

void EntryFrame::setModeOne() {
  host::Ops().SetErrorTrapMode(1);
}

EntryFrame::~EntryFrame() {
  // The destructor and onError read the operations through Operations() and check for null, so
  // they do nothing while the library is unbound.
  const RuntimeOperationTable* ops = host::Operations();
  if (ops != nullptr && ops->LeaveProcedure != nullptr) ops->LeaveProcedure();
}

void EntryFrame::onError() {
  const RuntimeOperationTable* ops = host::Operations();
  if (ops != nullptr) ops->SetErrorTrapMode(0);
}

}  // namespace torvane::frame
