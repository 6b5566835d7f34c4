// A JPEG logo prints in its own colours: a CMYK one (plain, inverted as
// Adobe's programs save it, or stored as YCCK) is decoded to RGB for the PDF,
// its black (K) darkening its colours, while a greyscale or an RGB one is embedded as the file
// itself. The pictures are made here with libjpeg.
#include <gmock/gmock.h>

#include <array>
#include <regex>

#include "host_calls.h"
#include "support/files.h"
#include "support/libjpeg_picture.h"
#include "support/pdf_reading.h"
#include "support/pictures.h"

namespace excel::testing {
namespace {

struct JpegKind {
  const char* name;
  test_support::JpegLook look;
  std::array<int, 3> printed;  // the colour the page shows: red, green, blue
  const char* pdfColour;       // pdfimages' colour and encoding of the embedded picture
  const char* pdfEncoding;
};

void PrintTo(const JpegKind& kind, std::ostream* out) {
  *out << kind.name;
}

class JpegLogo : public HostFixture, public ::testing::WithParamInterface<JpegKind> {
 protected:
  TemporaryFolder folder;
};

// The logo alone on a sheet, 100 points square at the page's top left margin:
// its middle shows the picture's colour.
TEST_P(JpegLogo, PrintsInItsOwnColours) {
  const JpegKind& kind = GetParam();
  test_support::WriteBytes(folder.path() / "logo.jpg", test_support::EncodeJpeg(kind.look, 16, 16));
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
  for (int channel = 0; channel < 3; ++channel)
    EXPECT_NEAR(middle[channel], kind.printed[channel], 16) << "channel " << channel;
  // pdfimages -list: page num type width height colour comp bpc enc ...
  const std::string images = test_support::Shell("pdfimages -list '" + file.string() + "'");
  const std::regex embedded(std::string(R"(image +16 +16 +)") + kind.pdfColour + R"( +\d +8 +)" +
                            kind.pdfEncoding + " ");
  EXPECT_TRUE(std::regex_search(images, embedded)) << images;
}

constexpr std::array<int, 3> kRed = {255, 0, 0};
constexpr std::array<int, 3> kDarkRed = {127, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Pdf, JpegLogo,
    ::testing::Values(
        JpegKind{"PlainCmyk", {JCS_CMYK, 4, {0, 255, 255, 0}}, kRed, "rgb", "image"},
        JpegKind{"AdobeInvertedCmyk", {JCS_CMYK, 4, {255, 0, 0, 255}, true}, kRed, "rgb", "image"},
        // YCCK is CMYK coded as YCbCr plus K, with Adobe's marker, as image editors save it.
        JpegKind{
            "AdobeYcck", {JCS_CMYK, 4, {255, 0, 0, 255}, true, JCS_YCCK}, kRed, "rgb", "image"},
        // Red under half black: dark red, plain or inverted.
        JpegKind{"PlainCmykHalfBlack", {JCS_CMYK, 4, {0, 255, 255, 128}}, kDarkRed, "rgb", "image"},
        JpegKind{"AdobeInvertedHalfBlack",
                 {JCS_CMYK, 4, {255, 0, 0, 127}, true},
                 kDarkRed,
                 "rgb",
                 "image"},
        JpegKind{"Rgb", {JCS_RGB, 3, {230, 20, 20}}, {230, 20, 20}, "rgb", "jpeg"},
        JpegKind{"Greyscale", {JCS_GRAYSCALE, 1, {96}}, {96, 96, 96}, "gray", "jpeg"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace excel::testing
