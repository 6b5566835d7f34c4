// The walk over a JPEG's markers that cairo's PDF surface makes before it
// embeds the bytes, read again here, agrees with cairo's own: each header is
// read by ours and embedded by cairo, whose PDF shows what cairo read. And the
// rule that embeds a JPEG as it is holds it to cairo's reading and libjpeg's.
#include "platform/pictures/pdf_jpeg_header.h"

#include <cairo-pdf.h>
#include <gmock/gmock.h>

#include <optional>
#include <regex>
#include <string>

#include "platform/pictures/picture.h"
#include "platform/pictures/picture_surface.h"
#include "support/jpeg_picture.h"
#include "support/libjpeg_picture.h"

namespace excel::testing {
namespace {

using test_support::jpeg_detail::Segment;

const std::string kSoi("\xFF\xD8", 2);
const std::string kApp0 = Segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));

// A frame header of `components` components, 20 x 10 pixels.
std::string Frame(std::uint8_t marker, int components = 3) {
  std::string data{'\x08', '\0', '\x0A', '\0', '\x14', static_cast<char>(components)};
  for (int id = 1; id <= components; ++id) data += std::string{static_cast<char>(id), '\x11', '\0'};
  return Segment(marker, data);
}

extern "C" cairo_status_t Append(void* pdf, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(pdf)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A PDF in which cairo paints an image of one pixel that carries `jpeg`.
std::string CairoPdf(const std::string& jpeg) {
  std::string pdf;
  {
    const Surface page(cairo_pdf_surface_create_for_stream(&Append, &pdf, 100, 100));
    const Surface carrier(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
    cairo_surface_set_mime_data(carrier.get(), CAIRO_MIME_TYPE_JPEG,
                                reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(),
                                nullptr, nullptr);
    cairo_t* cr = cairo_create(page.get());
    cairo_scale(cr, 50, 50);
    cairo_set_source_surface(cr, carrier.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_finish(page.get());
  }
  return pdf;
}

struct Case {
  const char* name;
  std::string bytes;
  std::optional<CairoJpegFrame> read;  // nothing: cairo reads no frame
  bool cairoSetsNothing = false;  // cairo runs off the end: it embeds what it never set, or reads
                                  // past the bytes
};

TEST(PdfJpegHeader, ReadsTheFrameCairoReads) {
  const std::string frame = Frame(0xC0);
  const CairoJpegFrame baseline{0xC0, 8, 20, 10, 3};
  const std::string fill("\xFF", 1);
  const Case cases[] = {
      {"a frame after SOI", kSoi + frame, baseline},
      {"fill bytes in pairs", kSoi + fill + fill + kApp0 + fill + fill + fill + fill + frame,
       baseline},
      {"an odd fill byte after SOI", kSoi + fill + kApp0 + frame, std::nullopt},
      {"three fill bytes before the frame", kSoi + kApp0 + fill + fill + fill + frame,
       std::nullopt},
      {"markers without a length (a restart and TEM)",
       kSoi + std::string("\xFF\xD0\xFF\x01", 4) + frame, baseline},
      {"DHT, JPG and DAC read as segments",
       kSoi + Segment(0xC4, "ab") + Segment(0xC8, "cd") + Segment(0xCC, "ef") + Frame(0xC2),
       CairoJpegFrame{0xC2, 8, 20, 10, 3}},
      {"an arithmetic frame", kSoi + Frame(0xC9), CairoJpegFrame{0xC9, 8, 20, 10, 3}},
      {"a lossless frame", kSoi + Frame(0xC3), CairoJpegFrame{0xC3, 8, 20, 10, 3}},
      {"greyscale", kSoi + Frame(0xC0, 1), CairoJpegFrame{0xC0, 8, 20, 10, 1}},
      {"four components", kSoi + Frame(0xC1, 4), CairoJpegFrame{0xC1, 8, 20, 10, 4}},
      {"two components, which cairo does not embed", kSoi + Frame(0xC0, 2),
       CairoJpegFrame{0xC0, 8, 20, 10, 2}},
      {"a byte that starts no marker", kSoi + std::string(1, '\0') + frame, std::nullopt},
      {"a segment of length 0", kSoi + std::string("\xFF\xE0\0\0", 4) + frame, std::nullopt},
      {"a frame header cut short", kSoi + frame.substr(0, 8), std::nullopt},
      // cairo checks only that the 7 bytes before the components' count are
      // there, and reads one byte past the end.
      {"a frame header cut before its components' count", kSoi + frame.substr(0, 9), std::nullopt,
       true},
      {"a segment running past the end", kSoi + std::string("\xFF\xE0\x01\0", 4) + frame,
       std::nullopt, true},
      {"nothing after SOI", kSoi, std::nullopt, true},
  };
  const std::regex embedded(
      R"(/Width (\d+)\s*/Height (\d+)\s*/ColorSpace /Device(\w+)[^>]*/Filter /DCTDecode)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<CairoJpegFrame> read = CairoJpegFrameOf(c.bytes);
    ASSERT_EQ(read.has_value(), c.read.has_value());
    if (read) {
      EXPECT_EQ(read->marker, c.read->marker);
      EXPECT_EQ(read->precision, c.read->precision);
      EXPECT_EQ(read->width, c.read->width);
      EXPECT_EQ(read->height, c.read->height);
      EXPECT_EQ(read->components, c.read->components);
    }
    if (c.cairoSetsNothing) continue;
    const std::string pdf = CairoPdf(c.bytes);
    std::smatch match;
    const bool embeds = std::regex_search(pdf, match, embedded);
    const bool readable =
        read && (read->components == 1 || read->components == 3 || read->components == 4);
    ASSERT_EQ(embeds, readable);
    if (!embeds) continue;
    EXPECT_EQ(std::stoi(match[1]), read->width);
    EXPECT_EQ(std::stoi(match[2]), read->height);
    const char* space = read->components == 1 ? "Gray" : read->components == 3 ? "RGB" : "CMYK";
    EXPECT_EQ(match[3], space);
  }
}

// A file is embedded as it is only where libjpeg read the frame cairo reads,
// with the same coding, of the same size and components, of 8 bits a sample,
// and passed over no bytes of no segment: libjpeg's reading of a greyscale
// frame of 20 x 10 pixels, as it is and changed, and cairo's reading of it in
// 12 bits a sample.
TEST(PdfJpegHeader, EmbedsOnlyWhereLibjpegReadTheFrameCairoReadsWithItsCoding) {
  const std::string bytes = kSoi + Frame(0xC0, 1);
  std::string twelveBits = bytes;
  twelveBits[6] = '';  // the precision, after SOI, the marker and the length
  const JpegFrame read{.width = 20, .height = 10, .components = 1, .marker = 0xC0};
  auto changed = [&read](auto change) {
    JpegFrame frame = read;
    change(frame);
    return frame;
  };
  struct Row {
    const char* name;
    std::string bytes;
    JpegFrame frame;
    bool embedded;
  };
  const Row rows[] = {
      {"the frame cairo reads", bytes, read, true},
      {"extended, not baseline", bytes, changed([](JpegFrame& f) { f.marker = 0xC1; }), false},
      {"arithmetic", bytes, changed([](JpegFrame& f) { f.marker = 0xC9; }), false},
      {"no frame marker seen", bytes, changed([](JpegFrame& f) { f.marker = 0; }), false},
      {"extraneous bytes", bytes, changed([](JpegFrame& f) { f.extraneousBytes = true; }), false},
      {"a pixel wider than cairo reads", bytes, changed([](JpegFrame& f) { f.width = 21; }), false},
      {"a pixel higher than cairo reads", bytes, changed([](JpegFrame& f) { f.height = 11; }),
       false},
      {"three components where cairo reads one", bytes,
       changed([](JpegFrame& f) { f.components = 3; }), false},
      {"12 bits a sample in cairo's reading", twelveBits, read, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PdfEmbedsJpegAsItIs(row.bytes, row.frame), row.embedded);
  }
}

// The bytes with `inserted` put just before the first of `marker`'s segments.
std::string InsertedBefore(std::string jpeg, const std::string& marker,
                           const std::string& inserted) {
  return jpeg.insert(jpeg.find(marker), inserted);
}

// Bytes of no segment that libjpeg passes over, wherever they are, keep the
// file from being embedded as it is: its decoded pixels are printed instead.
// After the frame header cairo reads nothing more, so bytes there leave its
// reading of the frame as libjpeg's; but a PDF reader may read them as a
// walk over the segments does. Here FF 00 00 06, which such a walk takes for
// a marker and a length of 6, lands it on a decoy quantisation table inside
// an APP3 segment that libjpeg skips: libjpeg decodes with the table before
// the frame, the walk with the decoy. Fill bytes (0xFF) before a marker are
// no such bytes: libjpeg passes over them without a warning, and cairo reads
// them in pairs.
TEST(PdfJpegHeader, EmbedsNoFileInWhichLibjpegPassedOverBytesOfNoSegmentAnywhere) {
  using test_support::EncodeJpeg;
  const std::string grey =
      EncodeJpeg({.space = JCS_GRAYSCALE, .components = 1, .pixel = {40}, .pattern = true}, 64, 48);
  const std::string progressive = EncodeJpeg({.space = JCS_GRAYSCALE,
                                              .components = 1,
                                              .pixel = {40},
                                              .progressive = true,
                                              .pattern = true},
                                             64, 48);
  const std::string restarts = EncodeJpeg({.space = JCS_GRAYSCALE,
                                           .components = 1,
                                           .pixel = {40},
                                           .restartInterval = 2,
                                           .pattern = true},
                                          64, 48);
  const std::string decoyTable = Segment(0xDB, '\0' + std::string(64, '\x7F'));
  const std::string decoyBehindFf00 =
      std::string("\xFF\x00\x00\x06", 4) + Segment(0xE3, decoyTable);
  // After a scan's data, libjpeg takes up to 8 bytes into its bit buffer
  // ahead of the marker, and drops those it took without a warning: any
  // reader reads them as the scan's data. Ten are more than it takes.
  const std::string stray(10, '\x12');
  const std::string frameEnd = "\xFF\xC4";  // the first table after libjpeg's frame header
  struct Row {
    const char* name;
    std::string bytes;
    bool embedded;
  };
  const Row rows[] = {
      {"as libjpeg wrote it", grey, true},
      {"fill bytes after the frame", InsertedBefore(grey, frameEnd, "\xFF\xFF\xFF"), true},
      {"fill bytes before the end", InsertedBefore(grey, "\xFF\xD9", "\xFF\xFF\xFF"), true},
      {"a decoy table behind FF 00 00 06 after the frame",
       InsertedBefore(grey, frameEnd, decoyBehindFf00), false},
      {"stray bytes before the frame", InsertedBefore(grey, "\xFF\xC0", stray), false},
      {"stray bytes after the frame", InsertedBefore(grey, frameEnd, stray), false},
      {"stray bytes before the end", InsertedBefore(grey, "\xFF\xD9", stray), false},
      {"stray bytes before the second scan",
       progressive.substr(0, progressive.rfind("\xFF\xDA")) + stray +
           progressive.substr(progressive.rfind("\xFF\xDA")),
       false},
      {"stray bytes before a restart marker", InsertedBefore(restarts, "\xFF\xD1", stray), false},
      {"as libjpeg wrote it, with restarts", restarts, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto decoded = DecodePicture(row.bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->image->jpegCarrier() != nullptr, row.embedded);
  }
}

}  // namespace
}  // namespace excel::testing
