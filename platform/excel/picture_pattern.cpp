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

Pattern RasterPattern(cairo_surface_t* image, int width, int height) {
  Pattern pattern(
      cairo_pattern_create_raster_source(image, cairo_surface_get_content(image), width, height));
  cairo_raster_source_pattern_set_acquire(pattern.get(), &HandOver, &TakeBack);
  return pattern;
}

Pattern StretchedPattern(cairo_surface_t* carrier, int width, int height) {
  Pattern pattern(cairo_pattern_create_for_surface(carrier));
  cairo_matrix_t toCarrier;
  cairo_matrix_init_scale(&toCarrier, 1.0 / width, 1.0 / height);
  cairo_pattern_set_matrix(pattern.get(), &toCarrier);
  return pattern;
}

}  // namespace

Pattern PicturePattern(const PictureImage& image) {
  const int width = cairo_image_surface_get_width(image.surface());
  const int height = cairo_image_surface_get_height(image.surface());
  if (image.jpegCarrier() != nullptr) return StretchedPattern(image.jpegCarrier(), width, height);
  return RasterPattern(image.surface(), width, height);
}

}  // namespace excel
