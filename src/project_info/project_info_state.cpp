#include "project_info/project_info_state.h"

#include "frame/module_state.h"

namespace torvane::project_info {
namespace {

std::int16_t inputErrorFlag = 0;
automation::Text logoPath;

void ResetProjectInfoState() {
  inputErrorFlag = 0;
  frame::ResetText(logoPath);
}

const frame::ModuleStateRegistration registration{&ResetProjectInfoState};

}  // namespace

std::int16_t& InputErrorFlag() {
  return inputErrorFlag;
}
automation::Text& LogoPath() {
  return logoPath;
}

}  // namespace torvane::project_info
