// The message styles and title that every message procedure uses.
#include "frame/procedure.h"
#include "frame/program_state.h"
#include "frame/text_assignment.h"
#include "services/messages.h"
#include "services/services_state.h"

namespace torvane::frame {

using namespace host;

namespace {

// Pairs a member of MessageStyleSet with the value it receives, so that one loop fills every
// style.
struct StyleValue {
  automation::Variant MessageStyleSet::*style;
  std::int16_t value;
};

// Windows message-box flags: the buttons in the low bits, the icon above.
constexpr StyleValue kStyleValues[] = {
    {&MessageStyleSet::StyleInfo, 64},
    {&MessageStyleSet::StyleExclamation, 48},
    {&MessageStyleSet::StyleCritical, 16},
    {&MessageStyleSet::StyleInfoOkCancel, 65},
    {&MessageStyleSet::StyleExclamationOkCancel, 49},
    {&MessageStyleSet::StyleCriticalOkCancel, 17},
    {&MessageStyleSet::StyleQuestionYesNoCancel, 35},
    {&MessageStyleSet::StyleQuestionYesNo, 36},
};

// This runs InitialiseMessageStyles as a single step of its own frame, so a failure inside it is
// skipped here too.
void PrepareMessageStyles() {
  Procedure frame;
  ScreenUpdatingOff();
  frame.resumeNext();
  frame.step([] { InitialiseMessageStyles(); });
}

}  // namespace

void InitialiseMessageStyles() {
  Procedure frame;
  ScreenUpdatingOff();
  frame.resumeNext();
  for (const StyleValue& entry : kStyleValues)
    frame.step([&] { MessageStyles().*entry.style = Value::FromInteger(entry.value); });
  frame.step([] { AssignText(MessageTitle(), Str(T::MessageTitleText)); });
}

// The A and B procedures do the same thing under different names.
void PrepareMessageStylesA() {
  PrepareMessageStyles();
}
void PrepareMessageStylesB() {
  PrepareMessageStyles();
}

}  // namespace torvane::frame
