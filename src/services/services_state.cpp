/*
 * Keeps the services' module-level variables as file-local statics, reached only through accessors
 * that return references, so callers read and assign them in place. ResetServicesState resets each
 * one. The registration object hands that function to the module-state machinery during static
 * initialisation.
 */
#include "services/services_state.h"

#include "frame/module_state.h"

namespace torvane::frame {
namespace {

MessageStyleSet messageStyles;
automation::Text messageTitle;
automation::Variant messageText;
std::int32_t messageAnswer = 0;
std::int16_t inputErrorFlag = 0;
automation::ObjectRef<> refocusParent;
automation::Text refocusControlName;
automation::Text targetSheetName;
std::int16_t sheetLoopIndex = 0;
std::int16_t sheetLoopCount = 0;
automation::Text sheetNamePrefix;
automation::ObjectRef<> formLoopObject;

void ResetServicesState() {
  // All eight members of MessageStyleSet are listed here; a style added to the struct but not to
  // this list would keep its value across resets.
  for (automation::Variant* style :
       {&messageStyles.StyleInfo, &messageStyles.StyleExclamation, &messageStyles.StyleCritical,
        &messageStyles.StyleInfoOkCancel, &messageStyles.StyleExclamationOkCancel,
        &messageStyles.StyleCriticalOkCancel, &messageStyles.StyleQuestionYesNoCancel,
        &messageStyles.StyleQuestionYesNo}) {
    ResetValue(*style);
  }
  ResetText(messageTitle);
  ResetValue(messageText);
  // Plain integers go straight back to 0, matching their initialisers above.
  messageAnswer = 0;
  inputErrorFlag = 0;
  ResetObject(refocusParent);
  ResetText(refocusControlName);
  ResetText(targetSheetName);
  sheetLoopIndex = 0;
  sheetLoopCount = 0;
  ResetText(sheetNamePrefix);
  ResetObject(formLoopObject);
}

const ModuleStateRegistration registration{&ResetServicesState};

}  // namespace

// An assignment through this or any accessor below changes the one static, as refocus.cpp does
// with RefocusParent and RefocusControlName.
MessageStyleSet& MessageStyles() {
  return messageStyles;
}
automation::Text& MessageTitle() {
  return messageTitle;
}
automation::Variant& MessageText() {
  return messageText;
}
std::int32_t& MessageAnswer() {
  return messageAnswer;
}
std::int16_t& InputErrorFlag() {
  return inputErrorFlag;
}
automation::ObjectRef<>& RefocusParent() {
  return refocusParent;
}
automation::Text& RefocusControlName() {
  return refocusControlName;
}
automation::Text& TargetSheetName() {
  return targetSheetName;
}
std::int16_t& SheetLoopIndex() {
  return sheetLoopIndex;
}
std::int16_t& SheetLoopCount() {
  return sheetLoopCount;
}
automation::Text& SheetNamePrefix() {
  return sheetNamePrefix;
}
automation::ObjectRef<>& FormLoopObject() {
  return formLoopObject;
}

}  // namespace torvane::frame
