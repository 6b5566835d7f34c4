// Entry points of the form lookups.
#include "frame/entry_arguments.h"
#include "services/form_lookup.h"

using namespace torvane;
using host::Value;

TORVANE_ENTRY(VARIANT, a7h2a35cq, a7h2a35cq, ()) {
  return frame::FunctionEntry([] { return Value::FromBoolean(frame::AnyFormLoaded()); });
}

// TextArguments converts the Variant name to text and holds it while the lookup runs. The found
// form, or Nothing, goes back as a Variant.
TORVANE_ENTRY(VARIANT, f1gpsbi5kz, f1gpsbi5kz, (VARIANT * formName)) {
  return frame::FunctionEntry([&] {
    frame::TextArguments<1> texts({formName});
    return frame::FindLoadedForm(*texts[0]).asValue();
  });
}

TORVANE_ENTRY(VARIANT, z4hvh0qd2t, z4hvh0qd2t, ()) {
  return frame::FunctionEntry([] { return Value::FromBoolean(frame::IsProjectInfoFormLoaded()); });
}

// Returns the Boolean itself (-1 or 0); False when the lookup fails.
TORVANE_ENTRY(std::int16_t, f8faex0h, f8faex0h, ()) {
  // This is kept outside the body so that the entry returns a plain 16-bit value rather than a
  // Variant.
  std::int16_t visible = 0;
  frame::ProcedureEntry([&] { visible = frame::IsAnyFormVisible() ? -1 : 0; });
  return visible;
}
