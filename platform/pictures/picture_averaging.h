// A decoded picture made smaller by averaging: its pixels are taken in square
// blocks, and each block gives one pixel, the mean of the block's pixels, so
// that no detail is dropped as a nearest pixel would drop it, an area of one
// colour keeps that colour exactly, and the new pixels take no more values
// than the blocks' means can have (a picture of few colours stays one of
// few, and so compresses in the PDF as well as it did).
#pragma once

#include <cairo.h>

#include "picture_surface.h"
#include "platform/automation/types.h"

namespace excel {

// `image` (ARGB32 or RGB24, as the decoders make it) averaged in blocks of
// `block` x `block` pixels from its top left: one pixel for every block, the
// last block of a row or a column taking what is left of the image there.
// The samples are averaged as cairo stores them, premultiplied by their alpha,
// so that a transparent pixel lends no colour to its neighbours. The new image
// has the old one's format; it is cairo's image for no memory where there was
// none for it or for the sums (also where a test makes memory run short at
// ReducedImage).
TORVANE_PLATFORM_API Surface AveragedImage(cairo_surface_t* image, int block);

// The pixels on one side of an image of `side` pixels averaged in blocks of `block`.
constexpr int AveragedSide(int side, int block) {
  return (side + block - 1) / block;
}

}  // namespace excel
