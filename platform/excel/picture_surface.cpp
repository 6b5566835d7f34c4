#include "picture_surface.h"

#include <utility>

#include "memory_shortage.h"

namespace excel {

Surface NewPictureImage(cairo_format_t format, int width, int height) {
  // An image whose bytes pixman cannot count (more than fit an int) is
  // cairo's own for no memory, given without allocating anything.
  if (MemoryRunsShortAt(MemoryShortage::CairoImage))
    return Surface(cairo_image_surface_create(format, kMaxPictureSide, kMaxPictureSide));
  return Surface(cairo_image_surface_create(format, width, height));
}

PictureImage::PictureImage(Surface surface) : surface_(std::move(surface)) {
  const unsigned char* jpeg = nullptr;
  unsigned long jpegBytes = 0;
  cairo_surface_get_mime_data(surface_.get(), CAIRO_MIME_TYPE_JPEG, &jpeg, &jpegBytes);
  if (jpeg == nullptr) return;
  jpegCarrier_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
  cairo_surface_set_mime_data(jpegCarrier_.get(), CAIRO_MIME_TYPE_JPEG, jpeg, jpegBytes, nullptr,
                              nullptr);
}

}  // namespace excel
