// The message procedures: each shows one message box with its caller's prompt
// and style under MessageTitle, keeps the answer in MessageAnswer and acts on
// it. Prompts and styles are Variants passed by reference (callers pass
// MessageText and one of the MessageStyles() themselves); a style is read when
// the box is shown, after the styles were initialised where a procedure does so.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace torvane::frame {

// Sets the eight styles (64, 48, 16, 65, 49, 17, 35, 36) and the title.
void InitialiseMessageStyles();
void PrepareMessageStylesA();
void PrepareMessageStylesB();

// The box and nothing more (no initialisation).
void ShowMessage(const VARIANT& prompt, const VARIANT& style);
// Initialises the styles, shows the box; OK sets `flag` to 0.
void ShowNoticeA(const VARIANT& prompt, const VARIANT& style, std::int16_t& flag);
void ShowNoticeB(const VARIANT& prompt, const VARIANT& style, std::int16_t& flag);
// The guard of the project-information form's QueryClose: close mode 0 shows
// the notice (OK clears InputErrorFlag) and sets `cancel` to True.
void GuardFormClose(std::int16_t& cancel, std::int16_t closeMode);
// Initialises the styles, shows the box, then shows a form by name: OK with
// flag 0 the second form; OK otherwise the first; any other answer the first
// form and flag 3.
void ConfirmThenShowForm(const VARIANT& prompt, const VARIANT& style, std::int16_t& flag,
                         BSTR& firstFormName, BSTR& secondFormName);
// OK moves the focus to the form's button "cmdDef" ("cmdNex" for the FocusNext pair).
void ShowMessageFocusDefault(const host::Object& form, const VARIANT& prompt, const VARIANT& style);
void ShowMessageFocusNextA(const host::Object& form, const VARIANT& prompt, const VARIANT& style);
void ShowMessageFocusNextB(const host::Object& form, const VARIANT& prompt, const VARIANT& style);
// OK activates the worksheet of that name and selects A2 of the active sheet.
void ShowMessageThenGoToSheet(BSTR& sheetName, const VARIANT& prompt, const VARIANT& style);
// Any answer but OK shows "Load Cases" alone with its button "cmdCal"
// activated and stops all running code.
void ConfirmOrEndAtLoadCases(const VARIANT& prompt, const VARIANT& style);
// Without an error mode: any answer but OK closes the active workbook and
// stops all running code.
void ConfirmOrEnd(const VARIANT& prompt, const VARIANT& style);
// Any answer but OK closes the active workbook; the caller goes on.
void ConfirmOrCloseWorkbook(const VARIANT& prompt, const VARIANT& style);
// Yes sets `answer` to "EEE", any other answer to "ECE".
void AskYesNo(const VARIANT& prompt, const VARIANT& style, BSTR& answer);

}  // namespace torvane::frame
