#include "project_info/project_info_state.h"

#include "frame/module_state.h"

namespace torvane::project_info {
namespace {

std::int16_t inputErrorFlag = 0;

void ResetProjectInfoState() {
  inputErrorFlag = 0;
}

const frame::ModuleStateRegistration registration{&ResetProjectInfoState};

}  // namespace

std::int16_t& InputErrorFlag() {
  return inputErrorFlag;
}

}  // namespace torvane::project_info
