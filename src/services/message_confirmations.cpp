// The message procedures that close the workbook, stop all running code or
// hand back an answer marker when the answer is not OK.
#include "frame/program_state.h"
#include "frame/text_assignment.h"
#include "services/message_step.h"
#include "services/messages.h"
#include "services/services_state.h"
#include "services/sheet_visibility.h"

namespace torvane::frame {

using namespace host;

namespace {

// This closes whichever workbook is active at that moment.
void CloseActiveWorkbook() {
  Application()[T::ActiveWorkbook][T::Close].call();
}

}  // namespace

void ConfirmOrEndAtLoadCases(const VARIANT& prompt, const VARIANT& style) {
  Procedure frame;
  RunMessageStep(frame, prompt, style, StylesFirst::No);
  // OK returns at once. Every other answer, including an old answer that MessageAnswer kept when
  // the box could not be shown, goes on to Load Cases.
  if (MessageAnswer() == kAnswerOk) return;
  frame.step([] {
    BSTR loadCases = Str(T::LoadCases);
    ShowOnlySheet(loadCases);
  });
  // Activation is done after the sheet is made the only one shown, and the button is activated on
  // whatever sheet is active after that.
  frame.step([] { Application()[T::Sheets](T::LoadCases)[T::Activate].call(); });
  frame.step([] { Application()[T::ActiveSheet][T::CalculateButton][T::Activate].call(); });
  EndAllExecution(&ResetAllModuleState);
}

void ConfirmOrEnd(const VARIANT& prompt, const VARIANT& style) {
  Procedure frame;
  ScreenUpdatingOff();
  // The box is called directly rather than as a step, so a failure leaves the procedure before the
  // answer is tested.
  ShowMessageBoxStep(prompt, style);
  if (MessageAnswer() == kAnswerOk) return;
  CloseActiveWorkbook();
  EndAllExecution(&ResetAllModuleState);
}

void ConfirmOrCloseWorkbook(const VARIANT& prompt, const VARIANT& style) {
  Procedure frame;
  RunMessageStep(frame, prompt, style, StylesFirst::No);
  // The close runs as a step, so a failing close is skipped and control returns to the caller
  // either way.
  frame.when([] { return MessageAnswer() != kAnswerOk; },
             [&] { frame.step([] { CloseActiveWorkbook(); }); });
}

void AskYesNo(const VARIANT& prompt, const VARIANT& style, BSTR& answer) {
  Procedure frame;
  RunMessageStep(frame, prompt, style, StylesFirst::No);
  // Only Yes picks the Yes marker, so No, Cancel and a stale answer all give the No marker.
  frame.when([] { return MessageAnswer() == kAnswerYes; },
             [&] { frame.step([&] { AssignText(answer, Str(T::AnswerYesMarker)); }); },
             [&] { frame.step([&] { AssignText(answer, Str(T::AnswerNoMarker)); }); });
}

}  // namespace torvane::frame
