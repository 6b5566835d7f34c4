// Entry points of the pixel conversions: a VARIANT holding the Double.
#include "frame/entry_arguments.h"
#include "services/pixel_conversion.h"

using namespace torvane;
using host::Value;

TORVANE_ENTRY(VARIANT, h3kiko4m63uspd, h3kiko4m63uspd, (std::int32_t * pixels)) {
  return frame::FunctionEntry(
      [&] { return Value::FromDouble(frame::PixelsToPointsX(frame::Required(pixels))); });
}

TORVANE_ENTRY(VARIANT, n8jmn6p3efnsn7, n8jmn6p3efnsn7, (std::int32_t * pixels)) {
  return frame::FunctionEntry(
      [&] { return Value::FromDouble(frame::PixelsToPointsY(frame::Required(pixels))); });
}
