// A cairo image's pixels as one list, row after row, for the picture tests
// that compare what was decoded with another decoder's pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace test_support {

using Pixels = std::vector<std::uint32_t>;

// The image's pixels as cairo holds them (premultiplied ARGB).
inline Pixels PixelsOf(cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  Pixels pixels;
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    pixels.insert(pixels.end(), row, row + width);
  }
  return pixels;
}

}  // namespace test_support
