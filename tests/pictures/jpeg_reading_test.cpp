// A JPEG is read as libjpeg reads it, and only so. Bytes libjpeg passes over
// (a 0xFF 0x00 pair or stray bytes between segments, fill bytes before a
// marker, before a restart marker inside a scan's data, or after a scan's
// data) change nothing: the host prints the pixels a plain libjpeg
// decompressor decodes from the whole file with its defaults, as a PDF reader
// decodes an embedded JPEG (a CMYK JPEG: libjpeg's CMYK converted to RGB), or
// refuses the file; and the frame it holds to the limits, the coding it reads
// and the scans it counts are those a plain libjpeg decompressor reads. The
// seeds are made here with libjpeg, each changed in every such way.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pictures/jpeg_decoder.h"
#include "platform/pictures/picture.h"
#include "platform/pictures/picture_surface.h"
#include "support/cairo_pixels.h"
#include "support/host_calls.h"
#include "support/jpeg_picture.h"
#include "support/libjpeg_picture.h"
#include "support/libjpeg_reading.h"
#include "support/pictures.h"

namespace excel::testing {
namespace {

using namespace std::string_literals;
using test_support::JpegLook;
using test_support::jpeg_detail::Segment;

using test_support::Pixels;
using test_support::PixelsOf;

// The pixels a plain libjpeg decompressor decodes from the whole file with
// its defaults, as opaque RGB; nothing when it decodes none.
std::optional<Pixels> LibjpegPixels(const std::string& jpeg) {
  const test_support::LibjpegReading reading = test_support::ReadWithLibjpeg(jpeg, JCS_RGB);
  if (!reading.complete) return std::nullopt;
  Pixels pixels;
  for (std::size_t at = 0; at < reading.samples.size(); at += 3) {
    const JSAMPLE* rgb = reading.samples.data() + at;
    pixels.push_back(0xFF000000u | rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
  }
  return pixels;
}

// libjpeg's CMYK of the whole file as opaque RGB: inverted CMYK (255 no ink)
// where Adobe's marker is, plain CMYK where it is not.
std::optional<Pixels> CmykPixels(const std::string& jpeg) {
  const test_support::LibjpegReading reading = test_support::ReadWithLibjpeg(jpeg, JCS_CMYK);
  if (!reading.complete) return std::nullopt;
  Pixels pixels;
  for (std::size_t at = 0; at < reading.samples.size(); at += 4) {
    const JSAMPLE* cmyk = reading.samples.data() + at;
    auto channel = [&](int ink) -> std::uint32_t {
      const unsigned left = reading.adobeMarker ? cmyk[ink] : 255u - cmyk[ink];
      const unsigned black = reading.adobeMarker ? cmyk[3] : 255u - cmyk[3];
      return (left * black + 127) / 255;
    };
    pixels.push_back(0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2));
  }
  return pixels;
}

// Where a clean JPEG's markers begin (after SOI), where its restart markers
// inside scan data begin, and where each scan's data ends.
struct Places {
  std::vector<std::size_t> markers;
  std::vector<std::size_t> restarts;
  std::vector<std::size_t> scanEnds;
};

std::uint8_t ByteAt(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]);
}

Places PlacesOf(const std::string& jpeg) {
  Places places;
  std::size_t at = 2;
  while (at < jpeg.size()) {
    places.markers.push_back(at);
    const std::uint8_t marker = ByteAt(jpeg, at + 1);
    if (marker == 0xD9) break;
    at += 2 + (ByteAt(jpeg, at + 2) << 8 | ByteAt(jpeg, at + 3));
    if (marker != 0xDA) continue;
    for (;; ++at) {
      if (ByteAt(jpeg, at) != 0xFF || ByteAt(jpeg, at + 1) == 0x00) continue;
      if ((ByteAt(jpeg, at + 1) & 0xF8) != 0xD0) break;
      places.restarts.push_back(at);
    }
    places.scanEnds.push_back(at);
  }
  return places;
}

// The bytes with `inserted` put at each of `places`.
std::string Inserted(std::string bytes, std::vector<std::size_t> places,
                     const std::string& inserted) {
  std::ranges::sort(places, std::greater<>());
  for (const std::size_t at : places) bytes.insert(at, inserted);
  return bytes;
}

struct Mutant {
  std::string name;
  std::string bytes;
};

struct Insertion {
  const char* name;
  std::string bytes;
};

// Each insertion at each of `places` alone, and at all of them at once.
void AddMutants(std::vector<Mutant>& mutants, const std::string& seed, const char* where,
                const std::vector<std::size_t>& places, const std::vector<Insertion>& insertions) {
  for (const Insertion& insertion : insertions) {
    const std::string name = std::string(insertion.name) + " before " + where;
    for (const std::size_t at : places)
      mutants.push_back(
          {name + " at " + std::to_string(at), Inserted(seed, {at}, insertion.bytes)});
    mutants.push_back({name + ", every one", Inserted(seed, places, insertion.bytes)});
  }
}

std::vector<Mutant> MutantsOf(const std::string& seed) {
  const Places places = PlacesOf(seed);
  const std::vector<Insertion> fills = {
      {"1 fill byte", "\xFF"s}, {"2 fill bytes", "\xFF\xFF"s}, {"3 fill bytes", "\xFF\xFF\xFF"s}};
  std::vector<Insertion> betweenSegments = {{"FF 00", "\xFF\x00"s}, {"stray bytes", "\x12\xAB"s}};
  betweenSegments.insert(betweenSegments.end(), fills.begin(), fills.end());
  std::vector<Mutant> mutants = {{"the seed", seed}};
  AddMutants(mutants, seed, "a marker", places.markers, betweenSegments);
  AddMutants(mutants, seed, "a restart marker", places.restarts, fills);
  // A 0xFF 0x00 pair that a walk over the segments would take for a marker
  // and its length, jumping over what follows.
  AddMutants(mutants, seed, "what follows a scan", places.scanEnds,
             {{"FF FF 00 00 08", "\xFF\xFF\x00\x00\x08"s}});
  return mutants;
}

struct Seed {
  const char* name;
  JpegLook look;
};

const Seed kSeeds[] = {
    {"baseline colour",
     {.space = JCS_RGB, .components = 3, .pixel = {200, 60, 20}, .pattern = true}},
    {"progressive colour",
     {.space = JCS_RGB,
      .components = 3,
      .pixel = {200, 60, 20},
      .progressive = true,
      .pattern = true}},
    {"colour with restarts",
     {.space = JCS_RGB,
      .components = 3,
      .pixel = {200, 60, 20},
      .restartInterval = 1,
      .pattern = true}},
    {"progressive grey with restarts",
     {.space = JCS_GRAYSCALE,
      .components = 1,
      .pixel = {40},
      .progressive = true,
      .restartInterval = 2,
      .pattern = true}},
    {"grey", {.space = JCS_GRAYSCALE, .components = 1, .pixel = {40}, .pattern = true}},
    // Coefficients left incomplete: libjpeg smooths the blocks, as its defaults have it.
    {"progressive grey, DC only",
     {.space = JCS_GRAYSCALE, .components = 1, .pixel = {40}, .dcOnly = true, .pattern = true}},
    {"progressive colour, DC only",
     {.space = JCS_RGB, .components = 3, .pixel = {200, 60, 20}, .dcOnly = true, .pattern = true}},
    {"arithmetic progressive colour",
     {.space = JCS_RGB,
      .components = 3,
      .pixel = {200, 60, 20},
      .progressive = true,
      .arithmetic = true,
      .pattern = true}},
    {"inverted CMYK",
     {.space = JCS_CMYK,
      .components = 4,
      .pixel = {250, 20, 90, 200},
      .adobeMarker = true,
      .pattern = true}},
    {"plain CMYK",
     {.space = JCS_CMYK, .components = 4, .pixel = {10, 200, 60, 30}, .pattern = true}},
};

// What the host must print of `jpeg`, where it prints it.
std::optional<Pixels> ExpectedPixels(const std::string& jpeg, const JpegLook& look) {
  return look.space == JCS_CMYK ? CmykPixels(jpeg) : LibjpegPixels(jpeg);
}

TEST(JpegReading, PrintsWhatLibjpegReadsOfTheWholeFileWhateverBytesItPassesOver) {
  for (const Seed& seed : kSeeds) {
    for (const Mutant& mutant : MutantsOf(test_support::EncodeJpeg(seed.look, 48, 32))) {
      SCOPED_TRACE(std::string(seed.name) + ": " + mutant.name);
      const auto decoded = DecodePicture(mutant.bytes);
      const JpegDecoding report = DecodeJpeg(mutant.bytes);
      const test_support::LibjpegReading plain = test_support::ReadWithLibjpeg(mutant.bytes);
      ASSERT_TRUE(plain.header);
      EXPECT_EQ(report.frame.width, plain.width);
      EXPECT_EQ(report.frame.height, plain.height);
      EXPECT_EQ(report.scans, plain.scans);
      EXPECT_EQ(report.frame.marker == 0xC2 || report.frame.marker == 0xCA, plain.progressive);
      EXPECT_EQ(report.frame.marker == 0xC9 || report.frame.marker == 0xCA, plain.arithmetic);
      // Only bytes inserted between SOI and the marker after it leave no JPEG
      // signature: no picture this host takes.
      const bool signature = mutant.bytes.starts_with("\xFF\xD8\xFF");
      ASSERT_EQ(decoded != nullptr, signature);
      if (decoded == nullptr) continue;
      const std::optional<Pixels> expected = ExpectedPixels(mutant.bytes, seed.look);
      ASSERT_TRUE(expected.has_value());
      EXPECT_EQ(PixelsOf(decoded->image->surface()), *expected);
    }
  }
}

std::string BigEndian16(std::size_t value) {
  return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

// A grey JPEG read with a wrong quantisation table where a walk over the
// segments takes FF 00 00 06 for a marker and a length: it lands inside an
// APP3 segment on what it takes for an APP1 segment, which holds the right
// table. One fill byte before the frame header has the PDF print the decoded
// pixels.
std::string WrongTableFirst() {
  const std::string jpeg = test_support::EncodeJpeg(
      {.space = JCS_GRAYSCALE, .components = 1, .pixel = {40}, .pattern = true}, 96, 64);
  const std::size_t table = jpeg.find("\xFF\xDB"s);
  const std::size_t frame = jpeg.find("\xFF\xC0"s);
  const std::string right = jpeg.substr(table, frame - table);
  const std::string wrong = Segment(0xDB, '\0' + std::string(64, '\x01'));
  // The APP3 segment's body: the marker and length of that APP1 segment.
  const std::string app1 = "\xFF\xE1"s + BigEndian16(2 + right.size());
  return jpeg.substr(0, table) + wrong + "\xFF\x00\x00\x06"s + Segment(0xE3, app1) + right +
         Segment(0xE4, "") + '\xFF' + jpeg.substr(frame);
}

// A CMYK JPEG of 12,000 x 12,000 pixels whose frame header a walk over the
// segments takes for the body of an APP1 segment, having read a decoy of 16 x
// 16 pixels that libjpeg skips inside an APP3 segment.
std::string CmykBehindADecoy() {
  const std::string jpeg = test_support::EncodeJpeg(
      {.space = JCS_CMYK, .components = 4, .pixel = {0, 255, 255, 0}}, 16, 16);
  const std::size_t frame = jpeg.find("\xFF\xC0"s);
  const std::string decoy = jpeg.substr(frame, 2 + 8 + 3 * 4 + 2);
  std::string large = jpeg;
  large.replace(frame + 5, 4, BigEndian16(12000) + BigEndian16(12000));
  return test_support::WithHiddenSegment(large, decoy);
}

// Every fill byte (0xFF) before a restart marker inside the scans' data.
std::string FillBeforeRestarts() {
  const std::string jpeg = test_support::EncodeJpeg({.space = JCS_RGB,
                                                     .components = 3,
                                                     .pixel = {20, 90, 200},
                                                     .restartInterval = 1,
                                                     .pattern = true},
                                                    48, 32);
  return Inserted(jpeg, PlacesOf(jpeg).restarts, "\xFF"s);
}

// Files that a walk over the segments misread: each is printed as libjpeg
// reads the whole file, or refused with the reason libjpeg's reading gives.
TEST(JpegReading, FilesThatAWalkOverTheSegmentsMisreadArePrintedAsLibjpegReadsThemOrRefused) {
  struct Row {
    const char* name;
    std::string bytes;
    const char* reason;  // empty: printed
  };
  const Row rows[] = {
      {"the right table after a wrong one", WrongTableFirst(), ""},
      {"a CMYK frame over the limits behind a decoy", CmykBehindADecoy(),
       "is larger than this host reads"},
      {"a fill byte before every restart marker", FillBeforeRestarts(), ""},
  };
  const TemporaryFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DropPictureCache();
    test_support::WriteBytes(folder.path() / "logo.jpg", row.bytes);
    try {
      const Picture picture = LoadPicture(folder.text("logo.jpg"));
      EXPECT_STREQ(row.reason, "");
      const std::optional<Pixels> expected = LibjpegPixels(row.bytes);
      ASSERT_TRUE(expected.has_value());
      EXPECT_EQ(PixelsOf(PictureSurface(picture)), *expected);
    } catch (const automation::DispatchFailure& failure) {
      EXPECT_STRNE(row.reason, "");
      EXPECT_THAT(automation::Narrow(failure.description), ::testing::HasSubstr(row.reason));
    }
  }
}

// A picture one pixel wide or high is decoded at its full scale, as libjpeg's
// defaults and a PDF reader have it, not at an eighth of it (the mean of each
// block). The 1 x 1 pictures are the blocks of 8 x 8 pixels, all different,
// whose frame header says 1 x 1.
TEST(JpegReading, DecodesPicturesOnePixelAcrossAtTheirFullScale) {
  const JpegLook colour = {
      .space = JCS_RGB, .components = 3, .pixel = {200, 60, 20}, .pattern = true};
  const JpegLook grey = {.space = JCS_GRAYSCALE, .components = 1, .pixel = {40}, .pattern = true};
  auto onePixel = [](const JpegLook& look) {
    std::string jpeg = test_support::EncodeJpeg(look, 8, 8);
    jpeg.replace(jpeg.find("\xFF\xC0"s) + 5, 4, BigEndian16(1) + BigEndian16(1));
    return jpeg;
  };
  struct Row {
    const char* name;
    std::string bytes;
  };
  const Row rows[] = {
      {"1 x 1, colour", onePixel(colour)},
      {"1 x 1, grey", onePixel(grey)},
      {"1 x 24, colour", test_support::EncodeJpeg(colour, 1, 24)},
      {"24 x 1, grey", test_support::EncodeJpeg(grey, 24, 1)},
      {"1 x 24, progressive grey", test_support::EncodeJpeg({.space = JCS_GRAYSCALE,
                                                             .components = 1,
                                                             .pixel = {40},
                                                             .progressive = true,
                                                             .pattern = true},
                                                            1, 24)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto decoded = DecodePicture(row.bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(PixelsOf(decoded->image->surface()), LibjpegPixels(row.bytes));
  }
}

// libjpeg skips APPn and COM segments, of any length, at no cost: they change
// no pixel, and the PDF still embeds the file's own bytes.
TEST(JpegReading, SkipsApplicationSegmentsAndCommentsAndEmbedsTheFileItself) {
  DropPictureCache();
  const std::string jpeg = test_support::EncodeJpeg({JCS_RGB, 3, {200, 30, 30}}, 16, 16);
  // Segments whose length's first byte is 0xFF: 65,280 and 65,535 bytes.
  const std::string segments =
      Segment(0xE1, "Exif\0\0MM\0*"s) + Segment(0xE2, "ICC_PROFILE\0\x01\x01"s) +
      Segment(0xFE, "a comment") + Segment(0xE3, "other") +
      Segment(0xFE, std::string(0xFF00 - 2, 'c')) + Segment(0xE2, std::string(0xFFFF - 2, 'p'));
  const std::string bytes = jpeg.substr(0, 2) + segments + jpeg.substr(2);
  const auto whole = DecodePicture(bytes);
  const auto alone = DecodePicture(jpeg);
  ASSERT_TRUE(whole && alone);
  cairo_surface_t* image = whole->image->surface();
  EXPECT_EQ(PixelsOf(image), PixelsOf(alone->image->surface()));
  const unsigned char* embedded = nullptr;
  unsigned long length = 0;
  cairo_surface_get_mime_data(image, CAIRO_MIME_TYPE_JPEG, &embedded, &length);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(embedded), length), bytes);
}

}  // namespace
}  // namespace excel::testing
