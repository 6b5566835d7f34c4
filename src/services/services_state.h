// The module-level variables of the frame's shared services: the message
// styles, title, text and answer, the input-error flag; the control that the deferred refocus
// remembers; and the loop variables of the sheet and form walks. Every reset
// of the module-level state sets them back to their initial values.
#pragma once

#include <cstdint>

#include "platform/automation/owners.h"

namespace torvane::frame {

// The message-box styles (Windows message-box flags), set by InitialiseMessageStyles.
struct MessageStyleSet {
  automation::Variant StyleInfo;
  automation::Variant StyleExclamation;
  automation::Variant StyleCritical;
  automation::Variant StyleInfoOkCancel;
  automation::Variant StyleExclamationOkCancel;
  automation::Variant StyleCriticalOkCancel;
  automation::Variant StyleQuestionYesNoCancel;
  automation::Variant StyleQuestionYesNo;
};

MessageStyleSet& MessageStyles();
// The title of every message box of the message procedures.
automation::Text& MessageTitle();
// The text of the next message: callers put their text here and pass it on.
automation::Variant& MessageText();
// The answer of the last message box (1 OK, 2 Cancel, 6 Yes, 7 No).
std::int32_t& MessageAnswer();
// 1 after a failed check of the project-information form, 0 otherwise; the
// notices that receive it set it back to 0 when the user answers OK.
std::int16_t& InputErrorFlag();

// The container and name of the control that the deferred refocus focuses.
automation::ObjectRef<>& RefocusParent();
automation::Text& RefocusControlName();

// The name of the sheet to be shown alone.
automation::Text& TargetSheetName();

// The shared loop variables of the sheet and form walks.
std::int16_t& SheetLoopIndex();
std::int16_t& SheetLoopCount();
automation::Text& SheetNamePrefix();
automation::ObjectRef<>& FormLoopObject();

}  // namespace torvane::frame
