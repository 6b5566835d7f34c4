/*
 * Keeps the one ProjectInfoValues object behind CurrentProjectInfo and registers
 * ResetCalculationState, so every module-state reset clears it. refs() hands out pointers into
 * that object, which lets a reader such as ReadProjectInfoFromForm fill it in place.
 */
#include "calculation/calculation_state.h"

#include "frame/module_state.h"

namespace torvane::calculation {
namespace {

ProjectInfoValues currentProjectInfo;

void ResetCalculationState() {
  currentProjectInfo.clear();
}

const frame::ModuleStateRegistration registration{&ResetCalculationState};

}  // namespace

ProjectInfoRefs ProjectInfoValues::refs() {
  ProjectInfoRefs info{};
  info.skipFlag = &skipFlag;
  // The pointers stay valid only while the object lives; for CurrentProjectInfo that is the whole
  // program, since it is a namespace-scope static.
  for (std::size_t i = 0; i < kHeaderTextCount; ++i) info.headerTexts[i] = headerTexts[i].address();
  for (std::size_t n = 0; n < kRevisionCount; ++n) {
    info.revisions[n].included = &revisions[n].included;
    info.revisions[n].number = &revisions[n].number;
    for (std::size_t i = 0; i < kRevisionTextCount; ++i)
      info.revisions[n].texts[i] = revisions[n].texts[i].address();
  }
  return info;
}

void ProjectInfoValues::clear() {
  skipFlag = 0;
  for (automation::Text& text : headerTexts) frame::ResetText(text);
  for (Revision& revision : revisions) {
    revision.included = 0;
    revision.number = 0;
    for (automation::Text& text : revision.texts) frame::ResetText(text);
  }
}

ProjectInfoValues& CurrentProjectInfo() {
  return currentProjectInfo;
}

}  // namespace torvane::calculation
