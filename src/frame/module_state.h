// Module-level variables: each subsystem keeps its own in one place and
// registers how to set them back to their initial values. The frame's resets
// run every registered reset.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/automation/owners.h"

namespace torvane::frame {

// Sets a subsystem's module-level variables back to their initial values.
using ModuleReset = void (*)();

// Registers a subsystem's reset at load time: `static ModuleStateRegistration r{&Reset};`
// The registrations form a list that nothing destroys, so that the resets can
// still be walked while the process exits, after the static destructors ran.
class ModuleStateRegistration {
 public:
  explicit ModuleStateRegistration(ModuleReset reset);
  ModuleStateRegistration(const ModuleStateRegistration&) = delete;
  ModuleStateRegistration& operator=(const ModuleStateRegistration&) = delete;

 private:
  friend void RunModuleResets();
  ModuleReset reset_;
  const ModuleStateRegistration* next_ = nullptr;
};

// Runs every registered reset.
void RunModuleResets();

// The steps of a reset, each through the runtime when its table holds the
// operation (a String freed and left null, an object released and left
// Nothing, a Variant cleared to Empty); numbers are zeroed by the caller.
void ResetText(automation::Text& text);
void ResetText(BSTR& text);
void ResetObject(automation::ObjectRef<>& object);
void ResetValue(automation::Variant& value);

}  // namespace torvane::frame
