// A decoded picture prints from no more than 300 pixels an inch of the size it
// prints at, each side rounded down to whole pixels: one over that is averaged
// down, each new pixel the mean of the old pixels it covers weighted by how
// much of each it covers; one at or below it, and a JPEG embedded as its
// bytes, print from themselves.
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

TEST(AveragedImage, EachNewPixelIsTheMeanOfTheOldPixelsItCoversByHowMuchItCoversThem) {
  struct Row {
    const char* name;
    cairo_format_t format;
    PixelSize from;
    Pixels pixels;
    PixelSize to;
    Pixels averaged;
  };
  const Row rows[] = {
      {"halved each way: the mean of each 2 x 2 block, rounded to the nearest",
       CAIRO_FORMAT_ARGB32,
       {4, 2},
       {0xFF102030, 0xFF305070, 0xFF0000FF, 0xFF0000FF,  //
        0xFF102030, 0xFF305070, 0xFF000001, 0xFF000000},
       {2, 1},
       {0xFF203850, 0xFF000080}},
      {"three made two: the middle pixel counts half in each, (2 a + b) / 3",
       CAIRO_FORMAT_ARGB32,
       {3, 1},
       {0xFF000000, 0xFF00005A, 0xFF0000B4},
       {2, 1},
       {0xFF00001E, 0xFF000096}},
      {"down alone: three made two",
       CAIRO_FORMAT_ARGB32,
       {1, 3},
       {0xFF000000, 0xFF5A0000, 0xFFB40000},
       {1, 2},
       {0xFF1E0000, 0xFF960000}},
      {"3 x 3 made 2 x 2: the middle pixel lends each corner a quarter of itself, "
       "a ninth of the corner, 255 / 9 = 28.3",
       CAIRO_FORMAT_ARGB32,
       {3, 3},
       {0xFF000000, 0xFF000000, 0xFF000000,  //
        0xFF000000, 0xFF0000FF, 0xFF000000,  //
        0xFF000000, 0xFF000000, 0xFF000000},
       {2, 2},
       Pixels(4, 0xFF00001C)},
      {"four made three: (3 a + b) / 4 = 0.5 rounds up, (2 b + 2 c) / 4 = 1",
       CAIRO_FORMAT_ARGB32,
       {4, 1},
       {0xFF000000, 0xFF000002, 0xFF000000, 0xFF000000},
       {3, 1},
       {0xFF000001, 0xFF000001, 0xFF000000}},
      {"premultiplied: red beside nothing is half-covered red, not dark red",
       CAIRO_FORMAT_ARGB32,
       {2, 1},
       {0xFFFF0000, 0x00000000},
       {1, 1},
       {0x80800000}},
      {"one colour keeps its colour exactly at an odd ratio",
       CAIRO_FORMAT_ARGB32,
       {7, 5},
       Pixels(35, 0xC0603010),
       {3, 2},
       Pixels(6, 0xC0603010)},
      {"one colour at its brightest, 17,000 x 1,001 made 17,000 x 1,000: a row's sums times "
       "their weight down pass 32 bits (255 x 17,000 x 1,000)",
       CAIRO_FORMAT_ARGB32,
       {17000, 1001},
       Pixels(17000 * 1001, 0xFFFFFFFF),
       {17000, 1000},
       Pixels(17000 * 1000, 0xFFFFFFFF)},
      {"an RGB24 image, as a CMYK JPEG decodes, stays RGB24",
       CAIRO_FORMAT_RGB24,
       {2, 2},
       {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040},
       {1, 1},
       {0xFF000028}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Surface image = ImageOf(row.format, row.from, row.pixels);
    const Surface averaged = AveragedImage(image.get(), row.to);
    ASSERT_EQ(cairo_surface_status(averaged.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_format(averaged.get()), row.format);
    EXPECT_EQ(cairo_image_surface_get_width(averaged.get()), row.to.width);
    EXPECT_EQ(cairo_image_surface_get_height(averaged.get()), row.to.height);
    EXPECT_EQ(PixelsOf(averaged.get()), row.averaged);
  }
}

TEST(PrintedPixels, APictureKeepsItsPixelsUpTo300AnInchOfItsPrintedSizeAndIsBoundedPastThat) {
  struct Row {
    const char* name;
    PixelSize picture;
    double width, height;  // printed, in points
    PixelSize printed;
  };
  const Row rows[] = {
      {"40 megapixels an inch square", {6324, 6324}, 72, 72, {300, 300}},
      {"at the bound", {300, 300}, 72, 72, {300, 300}},
      {"at the bound through the page's scale", {1000, 500}, 1000 * 0.24, 500 * 0.24, {1000, 500}},
      {"under the bound", {299, 100}, 72, 36, {299, 100}},
      {"one pixel over the bound", {301, 301}, 72, 72, {300, 300}},
      {"each side to the bound", {6324, 3162}, 72, 36, {300, 150}},
      {"a side over the bound, the other at it", {301, 10}, 72, 2.4, {300, 10}},
      {"a side over, the other at it through the page's scale", {301, 7}, 72, 7 * 0.24, {300, 7}},
      {"a side over the bound, the other under it keeps its own", {301, 100}, 72, 36, {300, 100}},
      {"a part of a pixel rounds down: 50 points are 208.3", {6324, 6324}, 50, 50, {208, 208}},
      {"nearly a pixel rounds down: 50.9 points are 212.1", {6324, 6324}, 50.9, 50.9, {212, 212}},
      {"a part of a pixel at the bound: one pixel", {5000, 5000}, 0.1, 0.1, {1, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PrintedPixels(row.picture, row.width, row.height), row.printed);
  }
}

class PrintedPicturesTest : public ::testing::Test {
 protected:
  void TearDown() override { UseMemoryShortage(MemoryShortage::Nowhere); }
  PrintedPictures pictures;
};

TEST_F(PrintedPicturesTest, APictureIsAveragedOnceForEachSizeAndKeptWhereItPrintsAtItsOwn) {
  const auto png = DecodePicture(test_support::PngPicture(64, 32));
  ASSERT_TRUE(png);
  EXPECT_EQ(pictures.at(png->image, {64, 32}), png->image);
  const auto smaller = pictures.at(png->image, {40, 20});
  ASSERT_TRUE(smaller);
  EXPECT_NE(smaller, png->image);
  EXPECT_EQ(smaller->jpegCarrier(), nullptr);  // printed through a raster source
  EXPECT_EQ(cairo_image_surface_get_width(smaller->surface()), 40);
  EXPECT_EQ(pictures.at(png->image, {40, 20}), smaller);  // the next page's
  EXPECT_NE(pictures.at(png->image, {16, 8}), smaller);
}

TEST_F(PrintedPicturesTest, AJpegEmbeddedAsItsBytesPrintsFromThemAtAnySize) {
  const auto jpeg = DecodePicture(
      test_support::EncodeJpeg({.space = JCS_RGB, .components = 3, .pixel = {9, 99, 199}}, 64, 32));
  ASSERT_TRUE(jpeg);
  ASSERT_NE(jpeg->image->jpegCarrier(), nullptr);
  EXPECT_EQ(pictures.at(jpeg->image, {8, 4}), jpeg->image);
}

TEST_F(PrintedPicturesTest, NoMemoryForTheAveragedImageGivesNoneAndAPictureAtItsOwnSizeNeedsNone) {
  const auto png = DecodePicture(test_support::PngPicture(64, 32));
  ASSERT_TRUE(png);
  UseMemoryShortage(MemoryShortage::ReducedImage);
  EXPECT_EQ(pictures.at(png->image, {32, 16}), nullptr);
  EXPECT_EQ(pictures.at(png->image, {64, 32}), png->image);
  UseMemoryShortage(MemoryShortage::Nowhere);
  EXPECT_TRUE(pictures.at(png->image, {32, 16}));
}

// A picture averaged for the page prints where its own pixels would: a PNG of
// 1,001 x 1,001 pixels, its left 500 columns red and the rest blue, printed
// 96 points square (400 x 400 pixels at the bound) at the page's top left
// margin, fills its box inside the frame from edge to edge, red up to its
// middle and blue past it.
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
              ::testing::ContainsRegex("image +400 +400 +rgb"));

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
