// A decoded picture made smaller by averaging over areas (a box filter): each
// new pixel is the mean of the old pixels it covers, each weighted by how much
// of it the new pixel covers, an old pixel on a border between two new ones
// lending each its part. So no detail is dropped as a nearest pixel would drop
// it, and an area of one colour keeps that colour exactly.
#pragma once

#include <cairo.h>

#include "picture_surface.h"
#include "platform/automation/types.h"

namespace excel {

// A number of pixels across and down.
struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// `image` (ARGB32 or RGB24, as the decoders make it) averaged down to `size`,
// which is no larger than the image on either side. The samples are averaged
// as cairo stores them, premultiplied by their alpha, so that a transparent
// pixel lends no colour to its neighbours; each mean is rounded to the
// nearest. The new image has the old one's format; it is cairo's image for no
// memory where there was none for it or for the sums (also where a test makes
// memory run short at ReducedImage).
TORVANE_PLATFORM_API Surface AveragedImage(cairo_surface_t* image, PixelSize size);

}  // namespace excel
