// The pattern through which a page draws a picture.
#pragma once

#include <cairo.h>

#include <memory>

namespace excel {

struct PatternDeleter {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// A pattern that hands cairo the picture's own image whenever it reads the
// pixels. A surface pattern would not do: the PDF surface records a page's
// drawing with a snapshot of each image it draws, and cairo keeps that
// snapshot attached to the image after the PDF is written, so that letting go
// of the image later makes cairo copy every pixel of it first (and crash,
// in cairo 1.16, when there is no memory for the copy). This pattern takes no
// snapshot: `image` must outlive the drawing it is used for (the picture is
// held by its shape through the export).
Pattern PicturePattern(cairo_surface_t* image);

}  // namespace excel
