#include "print_resolution.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace excel {
namespace {

// Rounding in the page's scale leaves a picture printed at the bound exactly
// a little over or under it: within this, it is at the bound.
constexpr double kSlack = 1e-6;

// The most pixels `points` may hold at the bound.
double PixelsAtTheBound(double points) {
  return points / kPointsPerInch * kPrintedPixelsPerInch + kSlack;
}

int SideAtTheBound(double bound) {
  return static_cast<int>(std::max(1.0, std::floor(bound)));
}

}  // namespace

PixelSize PrintedPixels(PixelSize picture, double printedWidth, double printedHeight) {
  const double across = PixelsAtTheBound(std::abs(printedWidth));
  const double down = PixelsAtTheBound(std::abs(printedHeight));
  if (picture.width <= across && picture.height <= down) return picture;
  return {std::min(picture.width, SideAtTheBound(across)),
          std::min(picture.height, SideAtTheBound(down))};
}

std::shared_ptr<const PictureImage> PrintedPictures::at(
    const std::shared_ptr<const PictureImage>& picture, PixelSize size) {
  cairo_surface_t* image = picture->surface();
  const PixelSize own{cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
  if (size == own || picture->jpegCarrier() != nullptr) return picture;
  for (const Averaged& made : averaged_)
    if (made.picture == picture && made.size == size) return made.image;
  Surface averaged = AveragedImage(image, size);
  if (cairo_surface_status(averaged.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  try {
    auto made = std::make_shared<const PictureImage>(std::move(averaged));
    averaged_.push_back({picture, size, made});
    return made;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace excel
