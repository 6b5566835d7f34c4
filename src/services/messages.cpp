// The message procedures that show a box and then clear a flag, move the
// focus, go to a sheet or show a form.
#include "services/messages.h"

#include "frame/program_state.h"
#include "frame/text_assignment.h"
#include "services/form_showing.h"
#include "services/message_step.h"
#include "services/services_state.h"

namespace torvane::frame {

using namespace host;

namespace {

// The styles are initialised before the box, so a style passed from MessageStyles is read after it
// has been set. OK clears the flag and any other answer leaves it as it was.
void ShowNotice(const VARIANT& prompt, const VARIANT& style, std::int16_t& flag) {
  Procedure frame;
  RunMessageStep(frame, prompt, style, StylesFirst::Yes);
  frame.when([] { return MessageAnswer() == kAnswerOk; }, [&] { frame.step([&] { flag = 0; }); });
}

// `button` names the control on `form` that gets the focus after OK.
void ShowMessageThenFocus(const Object& form, const VARIANT& prompt, const VARIANT& style,
                          TextId button) {
  Procedure frame;
  RunMessageStep(frame, prompt, style, StylesFirst::No);
  frame.when([] { return MessageAnswer() == kAnswerOk; },
             [&] { frame.step([&] { form[button][T::SetFocus].call(); }); });
}

}  // namespace

void ShowMessage(const VARIANT& prompt, const VARIANT& style) {
  Procedure frame;
  RunMessageStep(frame, prompt, style, StylesFirst::No);
}

// ShowNoticeA and ShowNoticeB both only forward to ShowNotice.
void ShowNoticeA(const VARIANT& prompt, const VARIANT& style, std::int16_t& flag) {
  ShowNotice(prompt, style, flag);
}

void ShowNoticeB(const VARIANT& prompt, const VARIANT& style, std::int16_t& flag) {
  ShowNotice(prompt, style, flag);
}

void GuardFormClose(std::int16_t& cancel, std::int16_t closeMode) {
  Procedure frame;
  ScreenUpdatingOff();
  frame.resumeNext();
  frame.step([] { InitialiseMessageStyles(); });
  // Any close mode other than 0 lets the form close without a box and leaves cancel untouched.
  frame.when([&] { return closeMode == 0; },
             [&] {
               // The prompt is written into the shared MessageText first, because ShowNoticeB
               // takes the prompt by reference.
               frame.step([] { MessageText() = TextValue(Str(T::CloseControlNotice)); });
               frame.step([] {
                 // ShowNoticeB initialises the styles again before its box, and its OK clears the
                 // shared InputErrorFlag.
                 ShowNoticeB(MessageText().get(), MessageStyles().StyleInfo.get(),
                             InputErrorFlag());
               });
               // Cancel is set to -1, the workbook's True, whatever the answer was, so the close
               // is cancelled.
               frame.step([&] { cancel = -1; });
             });
}

void ConfirmThenShowForm(const VARIANT& prompt, const VARIANT& style, std::int16_t& flag,
                         BSTR& firstFormName, BSTR& secondFormName) {
  Procedure frame;
  RunMessageStep(frame, prompt, style, StylesFirst::Yes);
  // chosen owns the name that ShowFormByName receives through its address, and it lives until the
  // end of this procedure.
  Text chosen;
  frame.when([] { return MessageAnswer() == kAnswerOk; },
             [&] {
               // For example, OK with flag 0 shows secondFormName and leaves flag at 0, while OK
               // with flag 1 shows firstFormName.
               frame.when([&] { return flag == 0; },
                          [&] { frame.step([&] { AssignText(chosen, secondFormName); }); },
                          [&] { frame.step([&] { AssignText(chosen, firstFormName); }); });
             },
             [&] {
               frame.step([&] { AssignText(chosen, firstFormName); });
               // For example, Cancel with flag 0 shows firstFormName and sets flag to 3. Only this
               // path changes the flag.
               frame.step([&] { flag = 3; });
             });
  // A form is shown after the branches, whatever the answer was.
  frame.step([&] { ShowFormByName(*chosen.address()); });
}

void ShowMessageFocusDefault(const Object& form, const VARIANT& prompt, const VARIANT& style) {
  // The three FocusDefault and FocusNext procedures differ only in the button they pass.
  // FocusNextA and FocusNextB pass the same one.
  ShowMessageThenFocus(form, prompt, style, T::DefaultsButton);
}

void ShowMessageFocusNextA(const Object& form, const VARIANT& prompt, const VARIANT& style) {
  ShowMessageThenFocus(form, prompt, style, T::NextButton);
}

void ShowMessageFocusNextB(const Object& form, const VARIANT& prompt, const VARIANT& style) {
  ShowMessageThenFocus(form, prompt, style, T::NextButton);
}

void ShowMessageThenGoToSheet(BSTR& sheetName, const VARIANT& prompt, const VARIANT& style) {
  Procedure frame;
  RunMessageStep(frame, prompt, style, StylesFirst::No);
  frame.when([] { return MessageAnswer() == kAnswerOk; },
             [&] {
               frame.step([&] { Application()[T::Worksheets](sheetName)[T::Activate].call(); });
               // Cells(2, 1) is cell A2 of the sheet that is active after Activate. That sheet is
               // sheetName only when the activation step succeeded.
               frame.step([] {
                 Application()[T::ActiveSheet][T::Cells](std::int16_t{2},
                                                         std::int16_t{1})[T::Select]
                     .call();
               });
             });
}

}  // namespace torvane::frame
