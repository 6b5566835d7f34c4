// The pattern through which a page draws a picture.
//
// A surface pattern of the picture's image would do, but for what cairo does
// with it: the PDF surface records a page's drawing with a snapshot of each
// image drawn, and that snapshot stays attached to the image after the PDF is
// written. Letting go of the image later makes cairo copy all of its pixels
// into the snapshot first, and cairo 1.16 crashes when there is no memory for
// that copy. So no pattern here snapshots the picture's image.
#pragma once

#include <cairo.h>

#include <memory>

#include "picture_surface.h"

namespace excel {

struct PatternDeleter {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// The picture at its size in pixels, from (0, 0). A JPEG that the PDF embeds
// as it is (cairo takes its bytes from a surface pattern only) is drawn from
// its image of one pixel, stretched over that size, whose snapshot costs
// nothing to copy; any other picture from a raster source, which hands cairo
// the image itself whenever it reads the pixels and takes no snapshot. The
// image must outlive the drawing (its shape holds it through the export).
Pattern PicturePattern(const PictureImage& image);

}  // namespace excel
