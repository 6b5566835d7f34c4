// The resolution a decoded picture goes into a PDF at: no more pixels an inch
// of the size it prints at on the page than a printer at standard quality
// prints, 300. The pixels past that print no finer, yet the PDF would hold
// them all and cairo compress every one (a logo of 40 megapixels printed an
// inch wide took seconds and megabytes so). A picture at or below the bound
// keeps every pixel; one above it is averaged down (picture_averaging.h) to
// the pixels the bound gives its printed size, each side rounded down to
// whole pixels, so that it prints at the bound or under it by less than a
// pixel. A JPEG embedded
// as its own bytes is printed from them, whatever its size.
#pragma once

#include <memory>
#include <vector>

#include "picture_averaging.h"
#include "picture_surface.h"
#include "platform/automation/types.h"

namespace excel {

inline constexpr double kPrintedPixelsPerInch = 300;
inline constexpr double kPointsPerInch = 72;

// The pixels a picture of `picture` pixels is printed from where it covers
// `printed` points on the page (the PDF's own units, the page's scale
// applied): its own where it has no more than the bound on either side, else
// on each side the bound's pixels for that side rounded down, one at least
// and no more than its own.
TORVANE_PLATFORM_API PixelSize PrintedPixels(PixelSize picture, double printedWidth,
                                             double printedHeight);

// The images an export prints its decoded pictures from. A picture printed
// at the same size on every page is averaged once, and the pages draw the
// same image, which the PDF then holds once.
class TORVANE_PLATFORM_API PrintedPictures {
 public:
  // What `picture` prints from at `size` (PrintedPixels): the picture itself
  // where that is its own size or where it is a JPEG embedded as its bytes;
  // else its image averaged down to that size. Null where there was no memory
  // for that.
  std::shared_ptr<const PictureImage> at(const std::shared_ptr<const PictureImage>& picture,
                                         PixelSize size);

 private:
  struct Averaged {
    std::shared_ptr<const PictureImage> picture;
    PixelSize size;
    std::shared_ptr<const PictureImage> image;
  };
  std::vector<Averaged> averaged_;
};

}  // namespace excel
