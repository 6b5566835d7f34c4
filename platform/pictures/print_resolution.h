// The resolution a decoded picture goes into a PDF at: no more pixels an inch
// of the size it prints at on the page than a printer at standard quality
// prints, 300. The pixels past that print no finer, yet the PDF would hold
// them all and cairo compress every one (a logo of 40 megapixels printed an
// inch wide took seconds and megabytes so). A picture at or below the bound
// keeps every pixel; one above it is averaged in blocks of the smallest whole
// number of pixels a side that brings it to the bound (picture_averaging.h),
// so that it prints at between half the bound and the bound. A whole number,
// since means over blocks that split pixels would take far more values than
// the picture's own: a picture of few colours just over the bound would make
// a larger PDF from fewer pixels. A JPEG embedded as its own bytes is printed
// from them, whatever its size.
#pragma once

#include <memory>
#include <vector>

#include "picture_averaging.h"
#include "picture_surface.h"
#include "platform/automation/types.h"

namespace excel {

inline constexpr double kPrintedPixelsPerInch = 300;
inline constexpr double kPointsPerInch = 72;

// The side of the blocks a picture of `width` x `height` pixels is averaged in
// where it prints `printedWidth` x `printedHeight` points on the page (the
// PDF's own units, the page's scale applied): 1, its own pixels, where it has
// no more than the bound on either side.
TORVANE_PLATFORM_API int PrintedBlock(int width, int height, double printedWidth,
                                      double printedHeight);

// The images an export prints its decoded pictures from. A picture printed
// at the same size on every page is averaged once, and the pages draw the
// same image, which the PDF then holds once.
class TORVANE_PLATFORM_API PrintedPictures {
 public:
  // What `picture` prints from averaged in blocks of `block` (PrintedBlock):
  // the picture itself for blocks of one pixel or where it is a JPEG embedded
  // as its bytes (whose pixels it then prints at its own size); else its image
  // averaged so. Null where there was no memory for that.
  std::shared_ptr<const PictureImage> at(const std::shared_ptr<const PictureImage>& picture,
                                         int block);

 private:
  struct Averaged {
    std::shared_ptr<const PictureImage> picture;
    int block;
    std::shared_ptr<const PictureImage> image;
  };
  std::vector<Averaged> averaged_;
};

}  // namespace excel
