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

// How many times the bound `pixels` are across `points`.
double TimesTheBound(int pixels, double points) {
  return pixels / (std::abs(points) / kPointsPerInch * kPrintedPixelsPerInch);
}

}  // namespace

int PrintedBlock(int width, int height, double printedWidth, double printedHeight) {
  const double times =
      std::max(TimesTheBound(width, printedWidth), TimesTheBound(height, printedHeight));
  if (!(times > 1 + kSlack)) return 1;
  return static_cast<int>(std::min<double>(std::ceil(times - kSlack), std::max(width, height)));
}

std::shared_ptr<const PictureImage> PrintedPictures::at(
    const std::shared_ptr<const PictureImage>& picture, int block) {
  if (block <= 1 || picture->jpegCarrier() != nullptr) return picture;
  for (const Averaged& made : averaged_)
    if (made.picture == picture && made.block == block) return made.image;
  Surface averaged = AveragedImage(picture->surface(), block);
  if (cairo_surface_status(averaged.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  try {
    auto made = std::make_shared<const PictureImage>(std::move(averaged));
    averaged_.push_back({picture, block, made});
    return made;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace excel
