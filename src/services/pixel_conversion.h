// Pixel counts of the screen turned into points (72 a inch) at the screen's
// dots per inch; 0 when the screen cannot be measured.
#pragma once

#include <cstdint>

namespace torvane::frame {

double PixelsToPointsX(const std::int32_t& pixels);
double PixelsToPointsY(const std::int32_t& pixels);

}  // namespace torvane::frame
