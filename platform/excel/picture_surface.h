// A decoded picture as a cairo image, for printing.
#pragma once

#include <cairo.h>

#include <memory>

#include "picture.h"

namespace excel {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The pixels of a picture, decoded once and drawn on every page that shows
// it. A JPEG's image carries the file's bytes along (the content that holds
// the image holds them too), so that a PDF embeds them unchanged.
class PictureImage {
 public:
  explicit PictureImage(Surface surface) : surface_(std::move(surface)) {}
  cairo_surface_t* surface() const { return surface_.get(); }

 private:
  Surface surface_;
};

// The picture's image; null for an empty frame.
inline cairo_surface_t* PictureSurface(const Picture& picture) {
  if (picture.empty() || picture.content->image == nullptr) return nullptr;
  return picture.content->image->surface();
}

}  // namespace excel
