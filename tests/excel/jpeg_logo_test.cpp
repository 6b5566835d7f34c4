// A JPEG logo prints in its own colours: a CMYK one (plain, or inverted as
// Adobe's programs save it) is decoded to RGB for the PDF, while a greyscale
// or an RGB one is embedded as the file itself. The pictures are made here
// with libjpeg.
#include <gmock/gmock.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <vector>

#include "host_calls.h"
#include "support/files.h"
#include "support/pdf_reading.h"
#include "support/pictures.h"

namespace excel::testing {
namespace {

struct JpegKind {
  const char* name;
  J_COLOR_SPACE space;
  int components;
  bool adobeMarker;
  std::vector<JSAMPLE> pixel;  // every pixel of the picture: red, or grey
  const char* pdfColour;       // pdfimages' colour and encoding of the embedded picture
  const char* pdfEncoding;
};

void PrintTo(const JpegKind& kind, std::ostream* out) {
  *out << kind.name;
}

// A 16 x 16 JPEG of one colour.
std::string MakeJpeg(const JpegKind& kind) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = 16;
  info.image_height = 16;
  info.input_components = kind.components;
  info.in_color_space = kind.space;
  jpeg_set_defaults(&info);
  info.write_Adobe_marker = kind.adobeMarker;
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row;
  for (int x = 0; x < 16; ++x) row.insert(row.end(), kind.pixel.begin(), kind.pixel.end());
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  const std::unique_ptr<unsigned char, decltype(&std::free)> owned(buffer, &std::free);
  return std::string(reinterpret_cast<const char*>(buffer), size);
}

class JpegLogo : public HostFixture, public ::testing::WithParamInterface<JpegKind> {
 protected:
  TemporaryFolder folder;
};

// The logo alone on a sheet, 100 points square at the page's top left margin:
// its middle shows the picture's colour.
TEST_P(JpegLogo, PrintsInItsOwnColours) {
  const JpegKind& kind = GetParam();
  test_support::WriteBytes(folder.path() / "logo.jpg", MakeJpeg(kind));
  Worksheet& sheet = *book->addSheet(u"Logo");
  sheet.addShape(u"picLogo", {0, 0, 100, 100});
  Held shape = Object(Get(sheetObject(u"Logo"), u"Shapes", {Text(u"picLogo")}));
  Get(Object(Get(shape, u"Fill")), u"UserPicture", {Text(folder.text("logo.jpg"))});
  const auto file = folder.path() / "logo.pdf";
  WritePdf({&sheet}, file);

  const test_support::PagePicture page = test_support::RenderPage(file, 1);
  ASSERT_GT(page.width, 0);
  const unsigned char* middle = page.pixel(static_cast<int>(sheet.pageLayout.leftMargin + 50),
                                           static_cast<int>(sheet.pageLayout.topMargin + 50));
  const bool grey = kind.components == 1;
  if (grey) {
    EXPECT_NEAR(middle[0], kind.pixel[0], 8);
    EXPECT_NEAR(middle[1], kind.pixel[0], 8);
  } else {
    EXPECT_GT(middle[0], 200) << "red " << int{middle[0]};
    EXPECT_LT(middle[1], 60) << "green " << int{middle[1]};
    EXPECT_LT(middle[2], 60) << "blue " << int{middle[2]};
  }
  // pdfimages -list: page num type width height colour comp bpc enc ...
  const std::string images = test_support::Shell("pdfimages -list '" + file.string() + "'");
  const std::regex embedded(std::string(R"(image +16 +16 +)") + kind.pdfColour + R"( +\d +8 +)" +
                            kind.pdfEncoding + " ");
  EXPECT_TRUE(std::regex_search(images, embedded)) << images;
}

INSTANTIATE_TEST_SUITE_P(
    Pdf, JpegLogo,
    ::testing::Values(JpegKind{"PlainCmyk", JCS_CMYK, 4, false, {0, 255, 255, 0}, "rgb", "image"},
                      JpegKind{
                          "AdobeInvertedCmyk", JCS_CMYK, 4, true, {255, 0, 0, 255}, "rgb", "image"},
                      JpegKind{"Rgb", JCS_RGB, 3, false, {230, 20, 20}, "rgb", "jpeg"},
                      JpegKind{"Greyscale", JCS_GRAYSCALE, 1, false, {96}, "gray", "jpeg"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace excel::testing
