// A JPEG logo prints in its own colours: a CMYK one (plain, inverted as
// Adobe's programs save it, or stored as YCCK) is decoded to RGB for the PDF,
// its black (K) darkening its colours, while a greyscale or an RGB one is
// embedded as the file itself, where the PDF prints from the file the pixels
// the decoder read; elsewhere its decoded pixels are printed. The pictures are
// made here with libjpeg.
#include <gmock/gmock.h>

#include <array>
#include <regex>
#include <vector>

#include "support/files.h"
#include "support/host_calls.h"
#include "support/jpeg_picture.h"
#include "support/libjpeg_picture.h"
#include "support/pdf_reading.h"
#include "support/pictures.h"

namespace excel::testing {
namespace {

// What a page printed of a logo: the colour its middle shows, the pixels of
// its box (RGB, row by row), and pdfimages' colour and encoding of the
// embedded picture ("" where none is embedded).
struct PrintedLogo {
  std::array<int, 3> middle{};
  std::string box;
  std::string pdfColour;
  std::string pdfEncoding;
};

class LogoPrinting : public HostFixture {
 protected:
  LogoPrinting() { sheet.addShape(u"picLogo", {0, 0, 100, 100}); }

  // The logo alone on a sheet, 100 points square at the page's top left
  // margin, printed into a PDF of its own.
  PrintedLogo print(const std::string& jpeg) {
    const std::string name = "logo" + std::to_string(++printed);
    test_support::WriteBytes(folder.path() / (name + ".jpg"), jpeg);
    Held shape = Object(Get(sheetObject(u"Logo"), u"Shapes", {Text(u"picLogo")}));
    Get(Object(Get(shape, u"Fill")), u"UserPicture", {Text(folder.text(name + ".jpg"))});
    const auto file = folder.path() / (name + ".pdf");
    WritePdf({&sheet}, file);

    PrintedLogo logo;
    const test_support::PagePicture page = test_support::RenderPage(file, 1);
    if (page.width == 0) return logo;
    const unsigned char* middle = page.pixel(static_cast<int>(sheet.pageLayout.leftMargin + 50),
                                             static_cast<int>(sheet.pageLayout.topMargin + 50));
    logo.middle = {middle[0], middle[1], middle[2]};
    const auto left = static_cast<int>(sheet.pageLayout.leftMargin);
    const auto top = static_cast<int>(sheet.pageLayout.topMargin);
    for (int y = top; y < top + 100; ++y)
      logo.box.append(reinterpret_cast<const char*>(page.pixel(left, y)), 3 * 100);
    // pdfimages -list: page num type width height colour comp bpc enc ...
    const std::string images = test_support::Shell("pdfimages -list '" + file.string() + "'");
    static const std::regex kEmbedded(R"(image +\d+ +\d+ +(\w+) +\d +8 +(\w+) )");
    std::smatch match;
    if (std::regex_search(images, match, kEmbedded)) {
      logo.pdfColour = match[1];
      logo.pdfEncoding = match[2];
    }
    return logo;
  }

  Worksheet& sheet = *book->addSheet(u"Logo");
  TemporaryFolder folder;
  int printed = 0;
};

void ExpectColour(const std::array<int, 3>& shown, const std::array<int, 3>& colour) {
  for (int channel = 0; channel < 3; ++channel)
    EXPECT_NEAR(shown[channel], colour[channel], 16) << "channel " << channel;
}

struct JpegKind {
  const char* name;
  test_support::JpegLook look;
  std::array<int, 3> printed;  // the colour the page shows: red, green, blue
  const char* pdfColour;       // pdfimages' colour and encoding of the embedded picture
  const char* pdfEncoding;     // "jpeg": the file itself; "image": its decoded pixels
};

void PrintTo(const JpegKind& kind, std::ostream* out) {
  *out << kind.name;
}

class JpegLogo : public LogoPrinting, public ::testing::WithParamInterface<JpegKind> {};

TEST_P(JpegLogo, PrintsInItsOwnColours) {
  const JpegKind& kind = GetParam();
  const PrintedLogo logo = print(test_support::EncodeJpeg(kind.look, 16, 16));
  ExpectColour(logo.middle, kind.printed);
  EXPECT_EQ(logo.pdfColour, kind.pdfColour);
  EXPECT_EQ(logo.pdfEncoding, kind.pdfEncoding);
}

constexpr std::array<int, 3> kRed = {255, 0, 0};
constexpr std::array<int, 3> kDarkRed = {127, 0, 0};
constexpr std::array<int, 3> kRgb = {230, 20, 20};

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
        JpegKind{"Rgb", {JCS_RGB, 3, {230, 20, 20}}, kRgb, "rgb", "jpeg"},
        JpegKind{"Greyscale", {JCS_GRAYSCALE, 1, {96}}, {96, 96, 96}, "gray", "jpeg"},
        JpegKind{"Progressive",
                 {.space = JCS_RGB, .components = 3, .pixel = {230, 20, 20}, .progressive = true},
                 kRgb,
                 "rgb",
                 "jpeg"},
        // RGB stored as it is, as Adobe's marker says (its transform 0).
        JpegKind{"UntransformedRgbWithAdobesMarker",
                 {JCS_RGB, 3, {230, 20, 20}, true, JCS_RGB},
                 kRgb,
                 "rgb",
                 "jpeg"},
        // Neither marker, the components named 'R', 'G', 'B': libjpeg takes
        // them for RGB, a PDF reader's DCT decoding for YCbCr.
        JpegKind{"UntransformedRgbNamedRgb",
                 {JCS_RGB, 3, {230, 20, 20}, false, JCS_RGB},
                 kRgb,
                 "rgb",
                 "image"},
        // Both markers: libjpeg follows JFIF's and takes the RGB samples for
        // YCbCr, a PDF reader follows Adobe's; the page shows libjpeg's colour.
        JpegKind{"UntransformedRgbWithJfifAndAdobesMarkers",
                 {.space = JCS_RGB,
                  .components = 3,
                  .pixel = {230, 20, 20},
                  .adobeMarker = true,
                  .stored = JCS_RGB,
                  .jfifMarker = true},
                 {79, 255, 39},
                 "rgb",
                 "image"},
        // Arithmetic coding, sequential and progressive: libjpeg decodes it,
        // a PDF reader's DCT decoding does not promise to.
        JpegKind{"Arithmetic",
                 {.space = JCS_RGB, .components = 3, .pixel = {230, 20, 20}, .arithmetic = true},
                 kRgb,
                 "rgb",
                 "image"},
        JpegKind{"ArithmeticProgressiveGreyscale",
                 {.space = JCS_GRAYSCALE,
                  .components = 1,
                  .pixel = {96},
                  .progressive = true,
                  .arithmetic = true},
                 {96, 96, 96},
                 "gray",
                 "image"}),
    [](const auto& info) { return std::string(info.param.name); });

// A JPEG's marker segments up to its first scan (after SOI), and the rest
// from that scan's marker on.
struct JpegSegments {
  std::vector<std::string> headers;
  std::string scans;
};

JpegSegments SplitJpeg(const std::string& jpeg) {
  JpegSegments split;
  std::size_t at = 2;
  while (static_cast<unsigned char>(jpeg[at + 1]) != 0xDA) {
    const std::size_t length =
        static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]);
    split.headers.push_back(jpeg.substr(at, 2 + length));
    at += 2 + length;
  }
  split.scans = jpeg.substr(at);
  return split;
}

// Fill bytes (0xFF) may stand before any marker, in any number: the logo
// prints in its colour whatever their number, from the file itself where
// the PDF writer (which takes them in pairs) reads the file's frame, from its
// decoded pixels where it does not.
TEST_F(LogoPrinting, FillBytesBeforeAMarkerAheadOfTheFrameLeaveTheLogoInItsColour) {
  constexpr std::array<int, 3> kBlue = {40, 90, 200};
  const JpegSegments made =
      SplitJpeg(test_support::EncodeJpeg({JCS_RGB, 3, {40, 90, 200}}, 16, 16));
  // Every kind of segment ahead of the frame header, in this order: libjpeg's
  // own, and an APP2 and a comment made here.
  struct Kind {
    const char* name;
    unsigned char marker;
    std::string made;  // the segment made here; none: libjpeg's of that marker
  };
  const Kind kinds[] = {{"SOI's successor (APP0)", 0xE0, ""},
                        {"APP2", 0xE2, std::string("\xFF\xE2\0\x06xmp\0", 8)},
                        {"COM", 0xFE, std::string("\xFF\xFE\0\x06logo", 8)},
                        {"DQT", 0xDB, ""},
                        {"DHT", 0xC4, ""},
                        {"SOF0", 0xC0, ""}};
  auto segments = [&](const Kind& kind) {
    std::string all = kind.made;
    for (const std::string& header : made.headers)
      if (static_cast<unsigned char>(header[1]) == kind.marker) all += header;
    return all;
  };
  for (const Kind& filled : kinds) {
    for (const int fills : {1, 2, 3}) {
      SCOPED_TRACE(std::to_string(fills) + " fill bytes before " + filled.name);
      std::string jpeg("\xFF\xD8", 2);
      for (const Kind& kind : kinds) {
        if (&kind == &filled) jpeg += std::string(static_cast<std::size_t>(fills), '\xFF');
        jpeg += segments(kind);
      }
      const PrintedLogo logo = print(jpeg + made.scans);
      ExpectColour(logo.middle, kBlue);
      EXPECT_EQ(logo.pdfColour, "rgb");
      EXPECT_EQ(logo.pdfEncoding, fills % 2 == 0 ? "jpeg" : "image");
    }
  }
}

// cairo reads the first frame header its walk over the markers meets: here a
// decoy that libjpeg skips (support/jpeg_picture.h), of another size, of 12
// bits a sample, or of one component, or the file's own frame again. The logo
// prints its decoded pixels in its colour, since embedded the PDF would print
// what cairo read, or what a PDF reader makes of the bytes libjpeg passed over.
TEST_F(LogoPrinting, AFrameHeaderOnlyCairoReadsLeavesTheLogoInItsColourFromItsDecodedPixels) {
  using test_support::jpeg_detail::Segment;
  const std::string jpeg = test_support::EncodeJpeg({JCS_RGB, 3, {230, 20, 20}}, 16, 16);
  const std::string frame = jpeg.substr(jpeg.find("\xFF\xC0"), 19);
  struct Decoy {
    const char* name;
    std::string frame;
  };
  Decoy decoys[] = {
      {"the frame itself", frame},
      {"20 pixels wide", frame},
      {"12 bits", frame},
      {"one component", Segment(0xC0, std::string("\x08\0\x10\0\x10\x01\x01\x11\0", 9))}};
  decoys[1].frame[8] = '\x14';  // the width's low byte
  decoys[2].frame[4] = '\x0C';  // the precision
  for (const Decoy& decoy : decoys) {
    SCOPED_TRACE(decoy.name);
    const PrintedLogo logo = print(test_support::WithHiddenSegment(jpeg, decoy.frame));
    ExpectColour(logo.middle, kRgb);
    EXPECT_EQ(logo.pdfColour, "rgb");
    EXPECT_EQ(logo.pdfEncoding, "image");
  }
}

// The file with one fill byte before its frame, which leaves cairo's walk no
// frame: its decoded pixels are printed in place of the file.
std::string FillByteBeforeTheFrame(std::string jpeg) {
  const std::size_t frame = jpeg.find_first_of("\xC0\xC1\xC2\xC9\xCA", 2) - 1;
  return jpeg.insert(frame, 1, '\xFF');
}

// The same coefficients print the same pixels whether the PDF embeds the file
// or its decoded pixels: the logo is decoded as a PDF reader decodes the file
// (libjpeg's defaults, each at its full scale), and a file is embedded only
// where cairo's walk and libjpeg read the same frame of the same coding.
TEST_F(LogoPrinting, AFillByteBeforeTheFrameChangesNoPixelOfTheLogo) {
  using test_support::EncodeJpeg;
  const test_support::JpegLook grey = {
      .space = JCS_GRAYSCALE, .components = 1, .pixel = {96}, .pattern = true};
  const test_support::JpegLook colour = {
      .space = JCS_RGB, .components = 3, .pixel = {200, 60, 20}, .pattern = true};
  // An arithmetic frame, and before it (behind bytes libjpeg passes over)
  // a copy of it coded as baseline, which cairo's walk reads.
  const std::string arithmetic = EncodeJpeg(
      {.space = JCS_GRAYSCALE, .components = 1, .pixel = {96}, .arithmetic = true, .pattern = true},
      40, 24);
  std::string baselineCopy = arithmetic.substr(arithmetic.find("\xFF\xC9"), 2 + 8 + 3);
  baselineCopy[1] = '\xC0';
  // Blocks with AC coefficients whose frame says 1 x 1.
  auto onePixel = [](const test_support::JpegLook& look) {
    std::string jpeg = EncodeJpeg(look, 8, 8);
    jpeg.replace(jpeg.find("\xFF\xC0") + 5, 4, std::string("\0\x01\0\x01", 4));
    return jpeg;
  };
  struct File {
    const char* name;
    std::string bytes;
    const char* pdfEncoding;  // as it is: "jpeg" for the file, "image" for its decoded pixels
  };
  const File files[] = {
      {"arithmetic behind a baseline decoy",
       test_support::WithHiddenSegment(arithmetic, baselineCopy), "image"},
      {"1 x 1, grey", onePixel(grey), "jpeg"},
      {"1 x 1, colour", onePixel(colour), "jpeg"},
      {"progressive, DC only",
       EncodeJpeg({.space = JCS_GRAYSCALE,
                   .components = 1,
                   .pixel = {96},
                   .dcOnly = true,
                   .pattern = true},
                  96, 64),
       "jpeg"},
  };
  for (const File& file : files) {
    SCOPED_TRACE(file.name);
    const PrintedLogo asItIs = print(file.bytes);
    const PrintedLogo filled = print(FillByteBeforeTheFrame(file.bytes));
    EXPECT_EQ(asItIs.pdfEncoding, file.pdfEncoding);
    EXPECT_EQ(filled.pdfEncoding, "image");
    ASSERT_EQ(asItIs.box.size(), 3u * 100 * 100);
    EXPECT_TRUE(asItIs.box == filled.box);
  }
}

}  // namespace
}  // namespace excel::testing
