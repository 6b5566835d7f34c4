// The pattern through which a page draws a picture.
//
// cairo's PDF surface records a page's drawing with a snapshot of each image
// drawn, and that snapshot stays attached to the image after the PDF is
// written: letting go of the image later makes cairo copy all of its pixels
// into the snapshot first, and cairo 1.16 crashes when there is no memory for
// that copy. A JPEG that the PDF embeds as it is needs none of its pixels
// there, so it is drawn from an image of one pixel that carries its bytes,
// whose snapshot costs nothing to copy.
#pragma once

#include <cairo.h>

#include <memory>

#include "picture_surface.h"

namespace excel {

struct PatternDeleter {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// The picture at its size in pixels, from (0, 0): a JPEG's bytes through its
// image of one pixel, stretched over that size (cairo takes them from a
// surface pattern only); any other picture's image itself.
Pattern PicturePattern(const PictureImage& image);

}  // namespace excel
