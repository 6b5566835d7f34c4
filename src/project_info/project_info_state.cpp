#include "project_info/project_info_state.h"

#include "frame/module_state.h"

namespace torvane::project_info {
namespace {

std::int16_t inputErrorFlag = 0;
automation::Text logoPath;
automation::ObjectRef<> defaultsSheet;
automation::Text validationMessageStyle;

void ResetProjectInfoState() {
  inputErrorFlag = 0;
  frame::ResetText(logoPath);
  frame::ResetObject(defaultsSheet);
  frame::ResetText(validationMessageStyle);
}

const frame::ModuleStateRegistration registration{&ResetProjectInfoState};

}  // namespace

std::int16_t& InputErrorFlag() {
  return inputErrorFlag;
}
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
