// A decoded picture prints from no more than 300 pixels an inch of the size it
// prints at: one over that is averaged in square blocks of the smallest whole
// side that brings it there, each block's pixel the mean of its pixels; one at
// or below it, and a JPEG embedded as its bytes, print from themselves.
#include "platform/pictures/print_resolution.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

#include "platform/pictures/memory_shortage.h"
#include "platform/pictures/picture.h"
#include "support/cairo_pixels.h"
#include "support/host_calls.h"
#include "support/libjpeg_picture.h"
#include "support/libpng_picture.h"
#include "support/pdf_reading.h"
#include "support/pictures.h"

namespace excel::testing {
namespace {

using test_support::Pixels;
using test_support::PixelsOf;

struct PixelSize {
  int width;
  int height;
};

// An image of these pixels (premultiplied ARGB, as cairo holds them), row by row.
Surface ImageOf(cairo_format_t format, PixelSize size, const Pixels& pixels) {
  Surface image(cairo_image_surface_create(format, size.width, size.height));
  const int stride = cairo_image_surface_get_stride(image.get());
  unsigned char* data = cairo_image_surface_get_data(image.get());
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
          pixels[static_cast<std::size_t>(y * size.width + x)];
  cairo_surface_mark_dirty(image.get());
  return image;
}

TEST(AveragedImage, EachBlockGivesOnePixelTheMeanOfItsPixels) {
  struct Row {
    const char* name;
    cairo_format_t format;
    PixelSize from;
    Pixels pixels;
    int block;
    PixelSize to;
    Pixels averaged;
  };
  const Row rows[] = {
      {"blocks of 2: the mean of each 2 x 2 block, rounded to the nearest",
       CAIRO_FORMAT_ARGB32,
       {4, 2},
       {0xFF102030, 0xFF305070, 0xFF0000FF, 0xFF0000FF,  //
        0xFF102030, 0xFF305070, 0xFF000001, 0xFF000000},
       2,
       {2, 1},
       {0xFF203850, 0xFF000080}},
      {"the last block across takes what is left",
       CAIRO_FORMAT_ARGB32,
       {3, 1},
       {0xFF000000, 0xFF00005A, 0xFF0000B4},
       2,
       {2, 1},
       {0xFF00002D, 0xFF0000B4}},
      {"and the last block down",
       CAIRO_FORMAT_ARGB32,
       {1, 3},
       {0xFF000000, 0xFF5A0000, 0xFFB40000},
       2,
       {1, 2},
       {0xFF2D0000, 0xFFB40000}},
      {"premultiplied: red beside nothing is half-covered red, not dark red",
       CAIRO_FORMAT_ARGB32,
       {2, 1},
       {0xFFFF0000, 0x00000000},
       2,
       {1, 1},
       {0x80800000}},
      {"one colour keeps its colour exactly, the last blocks short too",
       CAIRO_FORMAT_ARGB32,
       {7, 5},
       Pixels(35, 0xC0603010),
       3,
       {3, 2},
       Pixels(6, 0xC0603010)},
      {"a block larger than the image: one pixel",
       CAIRO_FORMAT_ARGB32,
       {2, 1},
       {0xFF000010, 0xFF000020},
       5,
       {1, 1},
       {0xFF000018}},
      {"an RGB24 image, as a CMYK JPEG decodes, stays RGB24",
       CAIRO_FORMAT_RGB24,
       {2, 2},
       {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040},
       2,
       {1, 1},
       {0xFF000028}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Surface image = ImageOf(row.format, row.from, row.pixels);
    const Surface averaged = AveragedImage(image.get(), row.block);
    ASSERT_EQ(cairo_surface_status(averaged.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_format(averaged.get()), row.format);
    EXPECT_EQ(cairo_image_surface_get_width(averaged.get()), row.to.width);
    EXPECT_EQ(cairo_image_surface_get_height(averaged.get()), row.to.height);
    EXPECT_EQ(PixelsOf(averaged.get()), row.averaged);
  }
}

TEST(PrintedBlock, APictureKeepsItsPixelsUpTo300AnInchOfItsPrintedSizeAndIsAveragedPastThat) {
  struct Row {
    const char* name;
    PixelSize picture;
    double width, height;  // printed, in points
    int block;
  };
  const Row rows[] = {
      {"40 megapixels an inch square: 287.5 pixels an inch", {6324, 6324}, 72, 72, 22},
      {"at the bound", {300, 300}, 72, 72, 1},
      {"at the bound through the page's scale", {1000, 500}, 1000 * 0.24, 500 * 0.24, 1},
      {"under the bound", {299, 100}, 72, 36, 1},
      {"just over the bound: 150 pixels an inch", {301, 100}, 72, 24, 2},
      {"twice the bound: 300 pixels an inch", {600, 300}, 72, 36, 2},
      {"one side over the bound, the other under", {10, 301}, 72, 72, 2},
      {"a part of a pixel at the bound: the whole picture one block",
       {5000, 4000},
       0.1,
       0.08,
       5000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PrintedBlock(row.picture.width, row.picture.height, row.width, row.height),
              row.block);
  }
}

class PrintedPicturesTest : public ::testing::Test {
 protected:
  void TearDown() override { UseMemoryShortage(MemoryShortage::Nowhere); }
  PrintedPictures pictures;
};

TEST_F(PrintedPicturesTest, APictureIsAveragedOnceForEachBlockAndKeptForBlocksOfOnePixel) {
  const auto png = DecodePicture(test_support::PngPicture(64, 32));
  ASSERT_TRUE(png);
  EXPECT_EQ(pictures.at(png->image, 1), png->image);
  const auto half = pictures.at(png->image, 2);
  ASSERT_TRUE(half);
  EXPECT_NE(half, png->image);
  EXPECT_EQ(half->jpegCarrier(), nullptr);  // printed through a raster source
  EXPECT_EQ(cairo_image_surface_get_width(half->surface()), 32);
  EXPECT_EQ(pictures.at(png->image, 2), half);  // the next page's
  EXPECT_NE(pictures.at(png->image, 4), half);
}

TEST_F(PrintedPicturesTest, AJpegEmbeddedAsItsBytesPrintsFromThemWhateverTheBlock) {
  const auto jpeg = DecodePicture(
      test_support::EncodeJpeg({.space = JCS_RGB, .components = 3, .pixel = {9, 99, 199}}, 64, 32));
  ASSERT_TRUE(jpeg);
  ASSERT_NE(jpeg->image->jpegCarrier(), nullptr);
  EXPECT_EQ(pictures.at(jpeg->image, 8), jpeg->image);
}

TEST_F(PrintedPicturesTest, NoMemoryForTheAveragedImageGivesNoneAndAPictureKeptWholeNeedsNone) {
  const auto png = DecodePicture(test_support::PngPicture(64, 32));
  ASSERT_TRUE(png);
  UseMemoryShortage(MemoryShortage::ReducedImage);
  EXPECT_EQ(pictures.at(png->image, 2), nullptr);
  EXPECT_EQ(pictures.at(png->image, 1), png->image);
  UseMemoryShortage(MemoryShortage::Nowhere);
  EXPECT_TRUE(pictures.at(png->image, 2));
}

// A picture averaged for the page prints where its own pixels would: a PNG of
// 1,001 x 1,001 pixels, its left 500 columns red and the rest blue, printed
// 96 points square (blocks of 3 pixels, the last ones 2) at the page's top
// left margin, fills its box inside the frame from edge to edge, red up to
// its middle and blue past it.
class AveragedOnThePage : public HostFixture {
 protected:
  AveragedOnThePage() { sheet.addShape(u"picLogo", {0, 0, 100, 100}); }
  Worksheet& sheet = *book->addSheet(u"Logo");
  TemporaryFolder folder;
};

TEST_F(AveragedOnThePage, FillsThePlaceOfThePicturesOwnPixels) {
  constexpr png_uint_32 kSide = 1001;
  std::string row;
  for (png_uint_32 x = 0; x < kSide; ++x)
    row += x < 500 ? std::string("\xFF\0\0", 3) : std::string("\0\0\xFF", 3);
  test_support::WriteBytes(
      folder.path() / "halves.png",
      test_support::EncodePng({PNG_COLOR_TYPE_RGB, 8, kSide, kSide}, std::vector(kSide, row)));
  Held shape = Object(Get(sheetObject(u"Logo"), u"Shapes", {Text(u"picLogo")}));
  Get(Object(Get(shape, u"Fill")), u"UserPicture", {Text(folder.text("halves.png"))});
  const auto file = folder.path() / "halves.pdf";
  WritePdf({&sheet}, file);
  EXPECT_THAT(test_support::Shell("pdfimages -list '" + file.string() + "'"),
              ::testing::ContainsRegex("image +334 +334 +rgb"));

  const test_support::PagePicture page = test_support::RenderPage(file, 1);
  ASSERT_GT(page.width, 0);
  // The colour of the page's pixel at `x` points from the frame's left edge,
  // half-way down, rounded to the nearest tenth of full (a renderer gives 254
  // for 255).
  auto colour = [&](double x) {
    const unsigned char* shown = page.pixel(static_cast<int>(sheet.pageLayout.leftMargin + x),
                                            static_cast<int>(sheet.pageLayout.topMargin + 50));
    std::vector<int> tenths;
    for (int c = 0; c < 3; ++c) tenths.push_back((shown[c] * 10 + 127) / 255);
    return tenths;
  };
  const std::vector<int> white{10, 10, 10}, red{10, 0, 0}, blue{0, 0, 10};
  EXPECT_EQ(colour(1), white);  // inside the frame, outside the picture
  EXPECT_EQ(colour(3), red);
  EXPECT_EQ(colour(48), red);
  EXPECT_EQ(colour(51), blue);
  EXPECT_EQ(colour(96), blue);
  EXPECT_EQ(colour(99), white);
}

}  // namespace
}  // namespace excel::testing
