/*
 * Gives the pattern a page draws a picture through: its image as it is, or a JPEG's one-pixel
 * carrier scaled so that the picture's width and height map onto that pixel.
 */
#include "picture_pattern.h"

namespace excel {

Pattern PicturePattern(const PictureImage& image) {
  if (image.jpegCarrier() == nullptr)
    return Pattern(cairo_pattern_create_for_surface(image.surface()));
  Pattern pattern(cairo_pattern_create_for_surface(image.jpegCarrier()));
  cairo_matrix_t toCarrier;
  cairo_matrix_init_scale(&toCarrier, 1.0 / cairo_image_surface_get_width(image.surface()),
                          1.0 / cairo_image_surface_get_height(image.surface()));
  cairo_pattern_set_matrix(pattern.get(), &toCarrier);
  return pattern;
}

}  // namespace excel
