// A picture as a cairo image, for printing.
#pragma once

#include <cairo.h>

#include <memory>

#include "picture.h"

namespace excel {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The picture as a cairo image; null when its bytes are no picture. A JPEG
// carries its own bytes along, so that a PDF embeds them unchanged; the
// picture must outlive the surface's use.
Surface PictureSurface(const Picture& picture);

}  // namespace excel
