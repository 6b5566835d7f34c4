#include "print_resolution.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace excel {
namespace {

// Rounding in the page's scale leaves a picture printed at the bound exactly
// a little over or under it: within this, it is at the bound.
constexpr double kSlack = 1e-6;

// The pixels `points` hold at the bound.
double PixelsAtTheBound(double points) {
  return std::abs(points) / kPointsPerInch * kPrintedPixelsPerInch;
}

// A side of `own` pixels printed where the bound gives `bound`: the bound
// rounded down to whole pixels, so as to print no finer than it.
int SideAtTheBound(int own, double bound) {
  return static_cast<int>(std::min<double>(own, std::max(1.0, std::floor(bound + kSlack))));
}

}  // namespace

PixelSize PrintedPixels(PixelSize picture, double printedWidth, double printedHeight) {
  const double across = PixelsAtTheBound(printedWidth);
  const double down = PixelsAtTheBound(printedHeight);
  if (picture.width <= across + kSlack && picture.height <= down + kSlack) return picture;
  return {SideAtTheBound(picture.width, across), SideAtTheBound(picture.height, down)};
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
