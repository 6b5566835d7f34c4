// A decoded picture as a cairo image, for printing.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "memory_shortage.h"
#include "platform/automation/types.h"

namespace excel {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// cairo's own image for no memory, as cairo_image_surface_create gives it
// when it cannot have the pixels; made without allocating anything.
Surface NoMemoryImage();

// A new image for a decoded picture, as cairo_image_surface_create makes it:
// in an error state when cairo cannot make it (CAIRO_STATUS_NO_MEMORY when
// there is no memory for its pixels, also where a test makes memory run short
// at `shortage`: memory_shortage.h).
Surface NewPictureImage(cairo_format_t format, int width, int height,
                        MemoryShortage shortage = MemoryShortage::CairoImage);

// The image's rows (one pointer a row, `stride` apart), where a decoder
// writes its output.
std::vector<unsigned char*> ImageRows(cairo_surface_t* image);

// Keeps a JPEG's bytes with `image` (cairo's own call, whose status is
// returned), for the PDF to embed them. Where a test makes memory run short at
// `shortage`, cairo is asked to keep them with its image for no memory, and
// refuses with CAIRO_STATUS_NO_MEMORY: the caller meets cairo's own refusal.
cairo_status_t KeepJpegBytes(cairo_surface_t* image, const unsigned char* bytes, unsigned long size,
                             MemoryShortage shortage);

// The pixels of a picture, decoded once and drawn on every page that shows
// it. A JPEG's image that carries the file's bytes along (the content that
// holds the image holds them too), so that a PDF embeds them unchanged, has
// an image of one pixel that carries them too, through which the pages print
// them (picture_pattern.h).
class PictureImage {
 public:
  explicit PictureImage(Surface surface);
  cairo_surface_t* surface() const { return surface_.get(); }
  // The JPEG bytes' image of one pixel; null for a picture without them.
  cairo_surface_t* jpegCarrier() const { return jpegCarrier_.get(); }
  // CAIRO_STATUS_NO_MEMORY when there was no memory for the image of one
  // pixel or to keep the bytes with it: it would print its own pixel over
  // the picture, so the picture is not to be printed.
  cairo_status_t status() const { return status_; }

 private:
  Surface surface_;
  Surface jpegCarrier_;
  cairo_status_t status_ = CAIRO_STATUS_SUCCESS;
};

struct Picture;  // picture.h

// The picture's image; null for an empty frame.
TORVANE_PLATFORM_API cairo_surface_t* PictureSurface(const Picture& picture);

}  // namespace excel
