// Entry points of the message procedures. Prompts and styles are the
// workbook's Variants, flags its 16-bit integers and forms its object
// references, all passed on as they are; texts become text references.
#include "frame/entry_arguments.h"
#include "services/messages.h"

using namespace torvane;
using frame::Required;

// Entries without arguments forward straight to their procedure inside ProcedureEntry.
TORVANE_ENTRY(void, e0f61bj7af5w8, e0f61bj7af5w8, ()) {
  frame::ProcedureEntry([] { frame::InitialiseMessageStyles(); });
}

TORVANE_ENTRY(void, n8u849geknofew4, n8u849geknofew4, ()) {
  frame::ProcedureEntry([] { frame::PrepareMessageStylesA(); });
}

TORVANE_ENTRY(void, f6cpyks1g4kmtio, f6cpyks1g4kmtio, ()) {
  frame::ProcedureEntry([] { frame::PrepareMessageStylesB(); });
}

// Required gives the reference behind each pointer the workbook passes, so the procedures read the
// workbook's own prompt and style Variants.
TORVANE_ENTRY(void, d0m7fzr95k, d0m7fzr95k, (VARIANT * prompt, VARIANT* style)) {
  frame::ProcedureEntry([&] { frame::ShowMessage(Required(prompt), Required(style)); });
}

TORVANE_ENTRY(void, n1hwzltg8yh618s, n1hwzltg8yh618s,
              (VARIANT * prompt, VARIANT* style, std::int16_t* flag)) {
  // flag is passed on by reference, so when OK clears it, the clearing lands in the caller's own
  // variable.
  frame::ProcedureEntry(
      [&] { frame::ShowNoticeA(Required(prompt), Required(style), Required(flag)); });
}

TORVANE_ENTRY(void, o2cxo23gol6n, o2cxo23gol6n,
              (VARIANT * prompt, VARIANT* style, std::int16_t* flag)) {
  frame::ProcedureEntry(
      [&] { frame::ShowNoticeB(Required(prompt), Required(style), Required(flag)); });
}

TORVANE_ENTRY(void, k2quka3v4nafhk2, k2quka3v4nafhk2,
              (std::int16_t * cancel, std::int16_t* closeMode)) {
  // Both arguments arrive as pointers. closeMode is only read, while cancel is written back to the
  // caller's variable.
  frame::ProcedureEntry([&] { frame::GuardFormClose(Required(cancel), Required(closeMode)); });
}

TORVANE_ENTRY(void, b8puqot7fmhwq, b8puqot7fmhwq,
              (VARIANT * prompt, VARIANT* style, std::int16_t* flag, VARIANT* firstFormName,
               VARIANT* secondFormName)) {
  frame::ProcedureEntry([&] {
    // Both form names go through one TextArguments, which keeps the converted texts alive until
    // ConfirmThenShowForm has returned.
    frame::TextArguments<2> texts({firstFormName, secondFormName});
    frame::ConfirmThenShowForm(Required(prompt), Required(style), Required(flag), *texts[0],
                               *texts[1]);
  });
}

TORVANE_ENTRY(void, w5hgogxhn1, w5hgogxhn1, (IDispatch * *form, VARIANT* prompt, VARIANT* style)) {
  frame::ProcedureEntry([&] {
    // form arrives as a pointer to the caller's object reference, and ObjectArgument gives the
    // Object whose button receives the focus.
    frame::ShowMessageFocusDefault(frame::ObjectArgument(form), Required(prompt), Required(style));
  });
}

TORVANE_ENTRY(void, g7m6dca2qmgp513, g7m6dca2qmgp513,
              (IDispatch * *form, VARIANT* prompt, VARIANT* style)) {
  frame::ProcedureEntry([&] {
    // This has the same argument handling as the default-button entry above, with only the
    // procedure that is called being different.
    frame::ShowMessageFocusNextA(frame::ObjectArgument(form), Required(prompt), Required(style));
  });
}

TORVANE_ENTRY(void, f7el8kvr0q, f7el8kvr0q, (IDispatch * *form, VARIANT* prompt, VARIANT* style)) {
  frame::ProcedureEntry([&] {
    frame::ShowMessageFocusNextB(frame::ObjectArgument(form), Required(prompt), Required(style));
  });
}

TORVANE_ENTRY(void, x6d28wnrxumpdp, x6d28wnrxumpdp,
              (VARIANT * sheetName, VARIANT* prompt, VARIANT* style)) {
  frame::ProcedureEntry([&] {
    // The sheet name is converted to text and held for the call, while prompt and style are passed
    // on as they are.
    frame::TextArguments<1> texts({sheetName});
    frame::ShowMessageThenGoToSheet(*texts[0], Required(prompt), Required(style));
  });
}

TORVANE_ENTRY(void, n5iwr4u21, n5iwr4u21, (VARIANT * prompt, VARIANT* style)) {
  // The prompt and style are forwarded unchanged, and any answer other than OK stops all running
  // code from inside the procedure.
  frame::ProcedureEntry([&] { frame::ConfirmOrEndAtLoadCases(Required(prompt), Required(style)); });
}

TORVANE_ENTRY(void, p4zvqt8wj9xre5v, p4zvqt8wj9xre5v, (VARIANT * prompt, VARIANT* style)) {
  // The prompt and style are forwarded unchanged, and the procedure has no error mode of its own.
  frame::ProcedureEntry([&] { frame::ConfirmOrEnd(Required(prompt), Required(style)); });
}

TORVANE_ENTRY(void, i5t1veigfb8lu, i5t1veigfb8lu, (VARIANT * prompt, VARIANT* style)) {
  frame::ProcedureEntry([&] { frame::ConfirmOrCloseWorkbook(Required(prompt), Required(style)); });
}

TORVANE_ENTRY(void, n3x52cpetlzj, n3x52cpetlzj,
              (VARIANT * prompt, VARIANT* style, VARIANT* answer)) {
  frame::ProcedureEntry([&] {
    // AskYesNo writes its marker into the text that TextArguments holds for the caller's answer
    // Variant.
    frame::TextArguments<1> texts({answer});
    frame::AskYesNo(Required(prompt), Required(style), *texts[0]);
  });
}
