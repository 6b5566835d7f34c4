// Entry point of the fixed-decimals worksheet function.
#include "frame/entry_arguments.h"
#include "services/fixed_text.h"

using namespace torvane;

TORVANE_ENTRY(VARIANT, m6u5f7sji7hczv, m6u5f7sji7hczv, (float number, float* decimals)) {
  return frame::FunctionEntry([&] { return frame::FixedText(number, frame::Required(decimals)); });
}
