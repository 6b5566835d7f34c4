/*
 * Keeps the three project-information variables in file-local storage, reachable only through the
 * accessors below. It also hands a reset that empties all three to the module-state registration.
 */
#include "project_info/project_info_state.h"

#include "frame/module_state.h"

namespace torvane::project_info {
namespace {

automation::Text logoPath;
automation::ObjectRef<> defaultsSheet;
automation::Text validationMessageStyle;

void ResetProjectInfoState() {
  frame::ResetText(logoPath);
  frame::ResetObject(defaultsSheet);
  frame::ResetText(validationMessageStyle);
}

// Constructed with the namespace-scope objects, before any procedure of the module runs.
const frame::ModuleStateRegistration registration{&ResetProjectInfoState};

}  // namespace

automation::Text& LogoPath() {
  return logoPath;
}
automation::ObjectRef<>& DefaultsSheet() {
  return defaultsSheet;
}
automation::Text& ValidationMessageStyle() {
  return validationMessageStyle;
}

}  // namespace torvane::project_info
