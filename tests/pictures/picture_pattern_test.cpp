// The pattern a page draws a picture through: a decoded picture's image lent
// by a raster source only while cairo reads it, a JPEG embedded as itself
// through the image of one pixel that carries its bytes; and the copies of
// such a pattern that cairo 1.16's PDF surface leaves, let go of once each.
#include "platform/pictures/picture_pattern.h"

#include <cairo-pdf.h>
#include <gmock/gmock.h>

#include <string>

#include "platform/pictures/picture.h"
#include "support/cairo_pixels.h"
#include "support/libjpeg_picture.h"
#include "support/pictures.h"

namespace excel::testing {
namespace {

using test_support::PixelsOf;

// A grey JPEG embedded as it is, and the same with two stray bytes before its
// first table after the frame, which libjpeg passes over: its decoded pixels
// are printed.
const std::string kGrey = test_support::EncodeJpeg(
    {.space = JCS_GRAYSCALE, .components = 1, .pixel = {90}, .pattern = true}, 24, 16);
const std::string kGreyWithStrayBytes =
    std::string(kGrey).insert(kGrey.find("\xFF\xC4"), "\x12\xAB");

TEST(PicturePattern, DrawsADecodedPictureThroughARasterSourceAndAnEmbeddedJpegThroughItsCarrier) {
  struct Row {
    const char* name;
    std::string bytes;
    bool embedded;
  };
  const Row rows[] = {
      {"a PNG", test_support::PngPicture(24, 16), false},
      {"a JPEG embedded as it is", kGrey, true},
      {"a JPEG printed from its decoded pixels", kGreyWithStrayBytes, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto picture = DecodePicture(row.bytes);
    ASSERT_TRUE(picture);
    const PictureImage& image = *picture->image;
    ASSERT_EQ(image.jpegCarrier() != nullptr, row.embedded);
    const Pattern pattern = PicturePattern(image);
    cairo_surface_t* carried = nullptr;
    cairo_pattern_get_surface(pattern.get(), &carried);
    if (row.embedded) {
      EXPECT_EQ(cairo_pattern_get_type(pattern.get()), CAIRO_PATTERN_TYPE_SURFACE);
      EXPECT_EQ(carried, image.jpegCarrier());
      continue;
    }
    EXPECT_EQ(cairo_pattern_get_type(pattern.get()), CAIRO_PATTERN_TYPE_RASTER_SOURCE);
    // Painted, it lends the image's own pixels, and takes the image back.
    const Surface painted(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 16));
    const std::uint64_t lentBefore = PictureImageLendCount();
    cairo_t* cr = cairo_create(painted.get());
    cairo_set_source(cr, pattern.get());
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(painted.get());
    EXPECT_GT(PictureImageLendCount(), lentBefore);
    EXPECT_EQ(PixelsOf(painted.get()), PixelsOf(image.surface()));
    EXPECT_EQ(cairo_surface_get_reference_count(image.surface()), 2u);  // the pattern's
  }
}

extern "C" cairo_status_t Discard(void*, const unsigned char*, unsigned int) {
  return CAIRO_STATUS_SUCCESS;
}

// A PDF of two pages that each draw the picture, as the export draws it; the
// PDF's surface is gone when it returns.
void DrawIntoAPdf(const PictureImage& image) {
  const Surface pdf(cairo_pdf_surface_create_for_stream(&Discard, nullptr, 100, 100));
  cairo_t* cr = cairo_create(pdf.get());
  for (int page = 0; page < 2; ++page) {
    const Pattern pattern = PicturePattern(image);
    cairo_set_source(cr, pattern.get());
    cairo_paint(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(pdf.get());
}

// Every copy of the pattern holds the image. The scope holds the copies
// that live on once the PDF's surface is gone (those cairo 1.16's PDF surface
// never lets go of), and no copy that cairo let go of itself; as it ends, it
// lets go of each of them once, and the picture alone holds its image again.
TEST(PatternCopyScope, LetsGoOnceOfEachCopyCairoLeavesAndOfNoneCairoLetGoOf) {
  const auto picture = DecodePicture(test_support::PngPicture(24, 16));
  ASSERT_TRUE(picture);
  cairo_surface_t* image = picture->image->surface();
  ASSERT_EQ(cairo_surface_get_reference_count(image), 1u);
  {
    const PatternCopyScope copies;
    DrawIntoAPdf(*picture->image);
    const unsigned copiesLeft = cairo_surface_get_reference_count(image) - 1;
    EXPECT_GT(copiesLeft, 0u);  // else cairo's PDF surface no longer leaves its copies
    EXPECT_EQ(copies.held(), copiesLeft);
  }
  EXPECT_EQ(cairo_surface_get_reference_count(image), 1u);
}

}  // namespace
}  // namespace excel::testing
