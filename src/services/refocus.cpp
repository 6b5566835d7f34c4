/*
 * Shows a message box and stores the control's parent. On OK it also stores the control's name and
 * has the application's OnTime run a named procedure after a delay. That procedure comes back
 * through RefocusAnyControl to focus that name within that parent. The A and B functions only
 * forward.
 */
#include "services/refocus.h"

#include "frame/program_state.h"
#include "services/message_step.h"
#include "services/services_state.h"

namespace torvane::frame {

using namespace host;

namespace {

void ShowMessageAndRefocus(const VARIANT& prompt, const VARIANT& style, const Object& control) {
  Procedure frame;
  ScreenUpdatingOff();
  frame.resumeNext();
  frame.step([&] { ShowMessageBoxStep(prompt, style); });
  frame.step([&] { RefocusParent() = automation::ObjectRef<>(control[T::Parent].object().get()); });
  frame.when([] { return MessageAnswer() == kAnswerOk; },
             [&] {
               // Stored before OnTime is asked, so the name is in place when the timer fires.
               frame.step([&] { RefocusControlName() = ToText(control[T::Name].get()); });
               frame.step([] {
                 const Value due = Add(CurrentDateTime(), TimeOfDay(Str(T::RefocusDelay)));
                 Application()[T::OnTime](due, T::RefocusProcedureName).call();
               });
             });
}

void RefocusAnyControl() {
  Procedure frame;
  frame.resumeNext();
  frame.when(
      [] { return static_cast<bool>(RefocusParent()); },
      [&] {
        frame.step([] {
          // Looks the control up by its stored name in the parent's Controls collection.
          Object(RefocusParent().get())[T::Controls](RefocusControlName())[T::SetFocus].call();
        });
      });
}

}  // namespace

void ShowMessageAndRefocusA(const VARIANT& prompt, const VARIANT& style, const Object& control) {
  ShowMessageAndRefocus(prompt, style, control);
}

void ShowMessageAndRefocusB(const VARIANT& prompt, const VARIANT& style, const Object& control) {
  ShowMessageAndRefocus(prompt, style, control);
}

void RefocusAnyControlA() {
  RefocusAnyControl();
}
void RefocusAnyControlB() {
  RefocusAnyControl();
}

}  // namespace torvane::frame
