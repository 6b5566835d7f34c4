// The decoder is handed only what printing needs of a logo: a GIF up to its
// first image (stray bytes and extensions other than graphic control ones
// left out), a JPEG without the segments gdk-pixbuf would keep, every other
// byte of it in order. Each logo
// decodes to the pixels of its first frame alone, and a JPEG's image still
// carries the file's own bytes for the PDF. A GIF decodes to the same pixels
// through gdk-pixbuf's file reader (the default) and through its loader.
#include <gmock/gmock.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/excel/gif_file_reader.h"
#include "platform/excel/picture.h"
#include "platform/excel/picture_format.h"
#include "platform/excel/picture_surface.h"
#include "support/libjpeg_picture.h"
#include "support/pictures.h"

namespace excel::testing {
namespace {

using namespace std::string_literals;

using test_support::GifImage;
using test_support::GifStart;

// The decoded image's pixels as cairo holds them (premultiplied ARGB).
std::vector<std::uint32_t> Pixels(cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    pixels.insert(pixels.end(), row, row + width);
  }
  return pixels;
}

std::string JpegSegment(char marker, std::string_view data) {
  const auto length = static_cast<unsigned>(data.size() + 2);
  return std::string("\xFF") + marker + static_cast<char>(length >> 8) +
         static_cast<char>(length & 0xFF) + std::string(data);
}

struct Case {
  const char* name;
  std::string bytes;
  std::string firstFrame;                     // the same logo without the rest
  std::optional<std::uint32_t> topLeft = {};  // the pixel both decode to
};

// Whether GIFs go through gdk-pixbuf's file reader.
class PictureFeed : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    UseGifFileReader(GetParam());
    DropPictureCache();
  }
  void TearDown() override { UseGifFileReader(true); }
};

TEST_P(PictureFeed, ALogoDecodesToThePixelsOfItsFirstFrameAlone) {
  const std::string red = GifImage({4, 8, 0});
  // Disposal 1, transparent colour 0 (red).
  const std::string transparent("\x21\xF9\x04\x05\x0A\0\0\0", 8);
  const std::string comment = "\x21\xFE\x05notes\0"s;
  const std::string loop("\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0", 19);
  constexpr std::string_view greenFirst("\0\xFF\0\0\0\xFF", 6);
  const std::string jpeg = test_support::EncodeJpeg({JCS_RGB, 3, {200, 30, 30}}, 16, 16);
  const std::string segments = JpegSegment('\xE1', "Exif\0\0MM\0*"s) +
                               JpegSegment('\xE2', "ICC_PROFILE\0\x01\x01"s) +
                               JpegSegment('\xFE', "a comment") + JpegSegment('\xE3', "kept");
  const Case cases[] = {
      {"later frames", test_support::GifPicture(4, 8, {{4, 8, 0}, {4, 8, 1}, {900, 900, 2, false}}),
       test_support::GifPicture(4, 8, {{4, 8, 0}}), 0xFFFF0000},
      {"stray bytes and extensions before it",
       GifStart(4, 8) + "xyz" + comment + loop + transparent + "\x01" + red + ';',
       GifStart(4, 8) + transparent + red + ';', 0x00000000},
      {"a local colour table", GifStart(4, 8) + GifImage({4, 8, 0, true, greenFirst}) + red + ';',
       GifStart(4, 8) + GifImage({4, 8, 0, true, greenFirst}) + ';', 0xFF00FF00},
      {"JPEG segments", jpeg.substr(0, 2) + segments + jpeg.substr(2), jpeg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t fileReads = GifFileReads();
    const auto whole = DecodePicture(c.bytes);
    const auto alone = DecodePicture(c.firstFrame);
    ASSERT_TRUE(whole && alone);
    EXPECT_EQ(GifFileReads() - fileReads, GetParam() && whole->format == "gif" ? 2u : 0u);
    cairo_surface_t* image = whole->image->surface();
    const std::vector<std::uint32_t> pixels = Pixels(image);
    EXPECT_EQ(pixels, Pixels(alone->image->surface()));
    if (c.topLeft) {
      EXPECT_EQ(pixels.front(), *c.topLeft);
    }
    if (whole->format != "jpeg") continue;
    const unsigned char* embedded = nullptr;
    unsigned long length = 0;
    cairo_surface_get_mime_data(image, CAIRO_MIME_TYPE_JPEG, &embedded, &length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(embedded), length), c.bytes);
  }
}

// A JPEG's bytes, each part kept by the decoder's input or left out of it.
struct JpegPart {
  std::string bytes;
  bool kept = true;
};
JpegPart Out(std::string bytes) {
  return {std::move(bytes), false};
}

TEST(JpegDecoderInput, LeavesOutEveryApp1App2AndComSegmentWholeAndKeepsEveryOtherByteInOrder) {
  const std::string frame = JpegSegment('\xC2', "\x08\x00\x10\x00\x10\x01\x01\x11\x00"s);
  const std::string table = JpegSegment('\xC4', "\x00"s + std::string(16, '\0'));
  // A scan's data with a stuffed 0xFF, a restart marker and bytes that would
  // read as an APP1 segment outside it.
  const std::string scan =
      JpegSegment('\xDA', "\x01\x01\x00\x00\x3F\x00"s) + "\x12\xFF\x00\xE1\x00\x04\xFF\xD0\x34"s;
  // Segments whose length's first byte is 0xFF: 65,280 and 65,535 bytes.
  const std::string longComment = JpegSegment('\xFE', std::string(0xFF00 - 2, 'c'));
  const std::string longProfile = JpegSegment('\xE2', std::string(0xFFFF - 2, 'p'));
  const std::string start = "\xFF\xD8"s;
  const std::string end = "\xFF\xD9"s;
  struct Case {
    const char* name;
    std::vector<JpegPart> parts;
  };
  const Case cases[] = {
      {"none to leave out", {{start}, {JpegSegment('\xE0', "JFIF")}, {frame}, {scan}, {end}}},
      {"APP1, APP2 and COM among the others",
       {{start},
        {JpegSegment('\xE0', "JFIF")},
        Out(JpegSegment('\xE1', "Exif\0\0MM"s)),
        {JpegSegment('\xE3', "kept")},
        Out(JpegSegment('\xE2', "ICC_PROFILE"s)),
        {frame},
        Out(JpegSegment('\xFE', "a comment")),
        {table},
        {scan},
        Out(JpegSegment('\xFE', "after the scan")),
        {JpegSegment('\xEE', "Adobe")},
        {end}}},
      {"back to back, first and last",
       {{start},
        Out(JpegSegment('\xFE', "")),
        Out(JpegSegment('\xE1', "x")),
        {frame},
        {scan},
        Out(JpegSegment('\xE2', "y")),
        Out(JpegSegment('\xFE', "z")),
        {end}}},
      {"of 65,280 bytes and more",
       {{start}, Out(longComment), {frame}, Out(longProfile), {scan}, {end}}},
      // Fill bytes (0xFF) before a marker are no part of its segment.
      {"after fill bytes",
       {{start},
        {"\xFF\xFF"s},
        Out(JpegSegment('\xE1', "Exif")),
        {"\xFF"s},
        {frame},
        {"\xFF\xFF\xFF"s},
        Out(longComment),
        {scan},
        {"\xFF"s},
        {end}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file;
    std::string kept;
    for (const JpegPart& part : c.parts) {
      file += part.bytes;
      if (part.kept) kept += part.bytes;
    }
    const PictureFormat* format = FormatOf(file);
    ASSERT_TRUE(format != nullptr && format->decoderInput != nullptr);
    const DecoderInput input = format->decoderInput(file);
    // Nothing rewritten: the decoder is handed the file as it is.
    EXPECT_EQ(input.rewritten.value_or(file), kept);
    EXPECT_EQ(input.oneWriteFrom, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(GifReaders, PictureFeed, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "FileReader" : "Loader"; });

}  // namespace
}  // namespace excel::testing
