#include "picture_pattern.h"

namespace excel {
namespace {

extern "C" cairo_surface_t* HandOver(cairo_pattern_t*, void* image, cairo_surface_t*,
                                     const cairo_rectangle_int_t*) {
  return cairo_surface_reference(static_cast<cairo_surface_t*>(image));
}

extern "C" void TakeBack(cairo_pattern_t*, void*, cairo_surface_t* image) {
  cairo_surface_destroy(image);
}

}  // namespace

Pattern PicturePattern(cairo_surface_t* image) {
  const unsigned char* jpeg = nullptr;
  unsigned long jpegBytes = 0;
  cairo_surface_get_mime_data(image, CAIRO_MIME_TYPE_JPEG, &jpeg, &jpegBytes);
  if (jpeg != nullptr) return Pattern(cairo_pattern_create_for_surface(image));
  Pattern pattern(cairo_pattern_create_raster_source(image, cairo_surface_get_content(image),
                                                     cairo_image_surface_get_width(image),
                                                     cairo_image_surface_get_height(image)));
  cairo_raster_source_pattern_set_acquire(pattern.get(), &HandOver, &TakeBack);
  return pattern;
}

}  // namespace excel
