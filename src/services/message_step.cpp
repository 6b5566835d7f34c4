/*
 * Shows one message box under the shared MessageTitle and stores its answer in MessageAnswer.
 * RunMessageStep wraps this in the common preamble so that each message procedure starts the same
 * way.
 */
#include "services/message_step.h"

#include "frame/program_state.h"
#include "services/messages.h"
#include "services/services_state.h"

namespace torvane::frame {

using namespace host;

void ShowMessageBoxStep(const VARIANT& prompt, const VARIANT& style) {
  MessageAnswer() = ShowMessageBox(Value::CopyOf(prompt), ToLong(Value::CopyOf(style)),
                                   TextValue(MessageTitle().get()));
}

void RunMessageStep(Procedure& frame, const VARIANT& prompt, const VARIANT& style,
                    StylesFirst styles) {
  ScreenUpdatingOff();
  frame.resumeNext();
  if (styles == StylesFirst::Yes) frame.step([] { InitialiseMessageStyles(); });
  frame.step([&] { ShowMessageBoxStep(prompt, style); });
}

}  // namespace torvane::frame
