// Entry points of showing and loading forms.
#include "frame/entry_arguments.h"
#include "services/form_showing.h"

using namespace torvane;

// TextArguments turns the Variant into a text and keeps it alive for the call, so ShowFormByName
// can take it by reference.
TORVANE_ENTRY(void, l0wv0ngadpmon, l0wv0ngadpmon, (VARIANT * formName)) {
  frame::ProcedureEntry([&] {
    frame::TextArguments<1> texts({formName});
    frame::ShowFormByName(*texts[0]);
  });
}

// ObjectArgument turns the pointer to the caller's object reference into the Object that is shown.
TORVANE_ENTRY(void, v8wl4z6g7qexm8, v8wl4z6g7qexm8, (IDispatch * *form)) {
  frame::ProcedureEntry([&] { frame::ShowFormModeless(frame::ObjectArgument(form)); });
}

TORVANE_ENTRY(void, n7m7oria8j, n7m7oria8j, ()) {
  frame::ProcedureEntry([] { frame::LoadProjectInfoForm(); });
}

TORVANE_ENTRY(void, o0wpfo8sub, o0wpfo8sub, ()) {
  frame::ProcedureEntry([] { frame::OpenProjectInfoForm(); });
}

// The pointer argument is accepted and never read, and the same holds for the other entry below
// that takes one.
TORVANE_ENTRY(void, n7nfvylul1seg, n7nfvylul1seg, (void*)) {
  frame::ProcedureEntry([] { frame::OpenProjectInfoFormModeless(); });
}

TORVANE_ENTRY(void, g5vc6lyp2c, g5vc6lyp2c, ()) {
  frame::ProcedureEntry([] { frame::ShowProjectInfoFormIfNoneVisible(); });
}

TORVANE_ENTRY(void, f5velyfy76w3, f5velyfy76w3, (void*)) {
  frame::ProcedureEntry([] { frame::ShowHomeIfNoFormLoaded(); });
}
