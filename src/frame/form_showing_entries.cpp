// Entry points of showing and loading forms.
#include "frame/entry_arguments.h"
#include "frame/form_showing.h"

using namespace torvane;
using frame::Guard;

// The form name arrives as a VARIANT, and TextArguments turns it into text before it is handed to
// ShowFormByName.
TORVANE_ENTRY(void, l0wv0ngadpmon, l0wv0ngadpmon, (VARIANT * formName)) {
  frame::ProcedureEntry(Guard::None, [&] {
    frame::TextArguments<1> texts({formName});
    frame::ShowFormByName(*texts[0]);
  });
}

// The form arrives by reference, and ObjectArgument reads the object out of it before it is shown
// modeless.
TORVANE_ENTRY(void, v8wl4z6g7qexm8, v8wl4z6g7qexm8, (IDispatch * *form)) {
  frame::ProcedureEntry(Guard::None, [&] { frame::ShowFormModeless(frame::ObjectArgument(form)); });
}

TORVANE_ENTRY(void, n7m7oria8j, n7m7oria8j, ()) {
  frame::ProcedureEntry(Guard::None, [] { frame::LoadProjectInfoForm(); });
}

// Opening the project-info form and its modeless variant below use Guard::NotBound, unlike the
// loading entry above, which uses Guard::None.
TORVANE_ENTRY(void, o0wpfo8sub, o0wpfo8sub, ()) {
  frame::ProcedureEntry(Guard::NotBound, [] { frame::OpenProjectInfoForm(); });
}

TORVANE_ENTRY(void, n7nfvylul1seg, n7nfvylul1seg, (void*)) {
  frame::ProcedureEntry(Guard::NotBound, [] { frame::OpenProjectInfoFormModeless(); });
}

TORVANE_ENTRY(void, g5vc6lyp2c, g5vc6lyp2c, ()) {
  frame::ProcedureEntry(Guard::None, [] { frame::ShowProjectInfoFormIfNoneVisible(); });
}

TORVANE_ENTRY(void, f5velyfy76w3, f5velyfy76w3, (void*)) {
  frame::ProcedureEntry(Guard::None, [] { frame::ShowHomeIfNoFormLoaded(); });
}
