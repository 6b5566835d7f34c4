/*
 * Keeps the registered module resets in a list in registration order and supplies the reset steps
 * for String, object and Variant variables. Each step calls the runtime only when a table is bound
 * and holds that operation; otherwise the variable is left as it was.
 */
#include "frame/module_state.h"

#include "host/runtime_link.h"

namespace torvane::frame {
namespace {

// The registrations in the order they were made, each linked to the next.
constinit const ModuleStateRegistration* firstRegistration = nullptr;
// constinit makes both pointers valid before any registration's constructor runs during static
// initialisation. Because nextLink always points at the null tail link, each constructor appends
// in constant time.
constinit const ModuleStateRegistration** nextLink = &firstRegistration;

}  // namespace

ModuleStateRegistration::ModuleStateRegistration(ModuleReset reset) : reset_(reset) {
  *nextLink = this;
  nextLink = &next_;
}

void RunModuleResets() {
  for (const ModuleStateRegistration* at = firstRegistration; at != nullptr; at = at->next_)
    at->reset_();
}

void ResetText(BSTR& text) {
  const RuntimeOperationTable* ops = host::Operations();
  if (ops != nullptr && ops->FreeStringVar != nullptr) ops->FreeStringVar(&text);
}

void ResetText(automation::Text& text) {
  BSTR raw = text.release();
  ResetText(raw);
  text = automation::Text::Adopt(raw);  // null after the runtime freed it
}

void ResetObject(automation::ObjectRef<>& object) {
  const RuntimeOperationTable* ops = host::Operations();
  if (ops == nullptr || ops->ReleaseObjectVar == nullptr) return;
  IDispatch* raw = object.release();
  ops->ReleaseObjectVar(&raw);
}

void ResetValue(automation::Variant& value) {
  const RuntimeOperationTable* ops = host::Operations();
  if (ops != nullptr && ops->ClearVariantVar != nullptr) ops->ClearVariantVar(value.address());
}

}  // namespace torvane::frame
