#include "frame/module_state.h"

#include <vector>

#include "host/runtime_link.h"

namespace torvane::frame {
namespace {

std::vector<ModuleReset>& Resets() {
  static std::vector<ModuleReset> resets;
  return resets;
}

}  // namespace

ModuleStateRegistration::ModuleStateRegistration(ModuleReset reset) {
  Resets().push_back(reset);
}

void RunModuleResets() {
  for (ModuleReset reset : Resets()) reset();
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
