// A JPEG's scans are held to the decoding that libjpeg's own progressive
// script for CMYK takes, arithmetic-coded, over a picture of the largest size:
// each scan is charged what libjpeg will do for it as it begins (its tables,
// rows and blocks, its coding and band), and the decoding stops at the first
// scan past the budget. libjpeg's own scripts, at 40 megapixels in any shape,
// are within it. (A JPEG over it is refused: pdf_test, refusals_test.)
#include "support/jpeg_scans.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pictures/jpeg_decoder.h"
#include "platform/pictures/jpeg_scan_budget.h"
#include "platform/pictures/picture.h"
#include "support/libjpeg_picture.h"

namespace excel::testing {
namespace {

struct Shape {
  std::uint32_t width;
  std::uint32_t height;
};

std::uint64_t Up(std::uint64_t n, std::uint64_t d) {
  return (n + d - 1) / d;
}

// The scans of a JPEG made by libjpeg (or of its layout), as its frame and scan
// headers give them, for a frame of `shape` in place of its own: the
// scans' shapes that libjpeg sets up, found here apart from it.
std::vector<JpegScan> ScansOf(const std::string& jpeg, Shape shape) {
  struct Component {
    char id;
    int h, v;
  };
  std::vector<Component> components;
  std::vector<JpegScan> scans;
  bool arithmetic = false;
  bool progressive = false;
  int hMax = 1, vMax = 1;
  auto byte = [&jpeg](std::size_t at) { return static_cast<unsigned char>(jpeg[at]); };
  for (std::size_t at = 2; at + 4 <= jpeg.size() && byte(at + 1) != 0xD9;) {
    const unsigned marker = byte(at + 1);
    const std::size_t length = byte(at + 2) << 8 | byte(at + 3);
    const std::size_t body = at + 4;
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA) {
      arithmetic = marker >= 0xC9;
      progressive = marker == 0xC2 || marker == 0xCA;
      for (int c = 0; c < byte(body + 5); ++c) {
        const int sampling = byte(body + 7 + 3 * c);
        components.push_back({jpeg[body + 6 + 3 * c], sampling >> 4, sampling & 15});
        hMax = std::max(hMax, sampling >> 4);
        vMax = std::max(vMax, sampling & 15);
      }
    }
    at += 2 + length;
    if (marker != 0xDA) continue;
    JpegScan scan{.components = byte(body), .arithmetic = arithmetic};
    const std::size_t band = body + 1 + 2 * byte(body);
    if (progressive) {  // a sequential scan is decoded whole, whatever its header says
      scan.bandStart = byte(band);
      scan.bandEnd = byte(band + 1);
      scan.refinement = (byte(band + 2) >> 4) != 0;
    }
    if (scan.components == 1) {
      const Component& c =
          *std::find_if(components.begin(), components.end(),
                        [&](const Component& c) { return c.id == jpeg[body + 1]; });
      scan.rows = Up(Up(std::uint64_t{shape.height} * c.v, vMax), 8);
      scan.blocks = scan.rows * Up(Up(std::uint64_t{shape.width} * c.h, hMax), 8);
    } else {
      scan.rows = Up(shape.height, 8 * vMax);
      scan.blocks = scan.rows * Up(shape.width, 8 * hMax);
      std::uint64_t perMcu = 0;
      for (int i = 0; i < scan.components; ++i)
        for (const Component& c : components)
          if (c.id == jpeg[body + 1 + 2 * i]) perMcu += static_cast<std::uint64_t>(c.h * c.v);
      scan.blocks *= perMcu;
    }
    scans.push_back(scan);
    while (at + 1 < jpeg.size() &&
           !(byte(at) == 0xFF && byte(at + 1) != 0 && (byte(at + 1) & 0xF8) != 0xD0))
      ++at;  // the scan's data
  }
  return scans;
}

std::uint64_t WorkOf(const std::vector<JpegScan>& scans, std::size_t first) {
  std::uint64_t work = 0;
  for (std::size_t i = 0; i < first; ++i) work += ScanWork(scans[i]);
  return work;
}

test_support::JpegLook Progressive(J_COLOR_SPACE space, int components, bool arithmetic = false) {
  return {.space = space,
          .components = components,
          .pixel = std::vector<JSAMPLE>(static_cast<std::size_t>(components), 90),
          .progressive = true,
          .arithmetic = arithmetic};
}

TEST(JpegScans, LibjpegsOwnScriptsAtFortyMegapixelsOfAnyShapeAreWithinTheBudget) {
  struct Script {
    const char* name;
    test_support::JpegLook look;
    int scans;  // libjpeg's script for the look's components
  };
  const Script scripts[] = {
      {"grey", Progressive(JCS_GRAYSCALE, 1), 6},
      {"colour", Progressive(JCS_RGB, 3), 10},
      {"CMYK", Progressive(JCS_CMYK, 4), 18},
      {"grey, arithmetic", Progressive(JCS_GRAYSCALE, 1, true), 6},
      {"colour, arithmetic", Progressive(JCS_RGB, 3, true), 10},
      {"CMYK, arithmetic", Progressive(JCS_CMYK, 4, true), 18},
  };
  // Square, as wide and as tall as the largest side allows, and the shape of
  // the most blocks.
  const Shape shapes[] = {{6400, 6250}, {32767, 1220}, {1220, 32767}, {1233, 32441}};
  std::uint64_t most = 0;
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    const std::string jpeg = test_support::EncodeJpeg(script.look, 50, 30);
    const std::vector<JpegScan> scans = ScansOf(jpeg, {50, 30});
    ASSERT_EQ(scans.size(), std::size_t(script.scans));
    const JpegDecoding decoding = DecodeJpeg(jpeg);
    EXPECT_EQ(decoding.scans, script.scans);
    EXPECT_EQ(decoding.scanWork, WorkOf(scans, scans.size()));  // libjpeg's scans, as charged
    for (const Shape& shape : shapes) {
      ASSERT_LE(std::uint64_t{shape.width} * shape.height, kMaxPicturePixels);
      const std::vector<JpegScan> large = ScansOf(jpeg, shape);
      most = std::max(most, WorkOf(large, large.size()));
    }
  }
  EXPECT_LE(most, kMaxJpegScanWork);
  EXPECT_GE(most, kMaxJpegScanWork * 99 / 100);  // the budget is the costliest script
}

// A progressive grey JPEG of libjpeg's own 6 scans with end-of-band scans
// added up to `scans`; the added ones are hidden behind the bytes FF FF 00
// and a length after the last scan's data, where a walk over the segments
// would take them for a marker and jump to the end.
std::string GreyWithScans(Shape shape, std::size_t scans, bool hidden = false) {
  const std::string jpeg =
      test_support::EncodeJpeg(Progressive(JCS_GRAYSCALE, 1), shape.width, shape.height);
  std::string bytes = test_support::WithEobScans(jpeg, shape.width, shape.height, scans - 6);
  if (!hidden) return bytes;
  const std::size_t added = jpeg.size() - 2;
  const std::size_t jump = bytes.size() - added;  // from the length's first byte to EOI
  return bytes.insert(added, std::string{'\xFF', '\xFF', '\0', static_cast<char>(jump >> 8),
                                         static_cast<char>(jump & 0xFF)});
}

// Each row's file is decoded with the work its first `within` scans take
// (ScanWork of the shapes its headers give) allowed, less `short` units.
TEST(JpegScans, AreChargedAsLibjpegSetsThemUpAndTheFirstPastTheBudgetStopsTheDecoding) {
  const std::string eob = GreyWithScans({8, 2048}, 40);
  const std::string tall = GreyWithScans({8, 32767}, 8);
  const std::string copies = test_support::ArithmeticScanCopies(24, 16, 10);
  std::string dcOnly = copies;  // every scan's header giving the DC band alone
  for (std::size_t at = dcOnly.find("\xFF\xDA"); at != std::string::npos;
       at = dcOnly.find("\xFF\xDA", at + 2))
    dcOnly[at + 6 + 2 * std::size_t(dcOnly[at + 4])] = '\0';
  const std::string empty = test_support::EmptyScans(40);
  const std::string hidden = GreyWithScans({8, 2048}, 40, true);
  struct Row {
    const char* name;
    const std::string& bytes;
    Shape shape;
    std::size_t within;  // the scans whose work is allowed
    std::uint64_t less;  // less than that
    JpegFailure failure;
    int read;  // the scans read
  };
  const Row rows[] = {
      // Blocks and the coefficients that refinement visits in end-of-band runs.
      {"refinements: exactly their work", eob, {8, 2048}, 40, 0, JpegFailure::None, 40},
      {"refinements: one unit short", eob, {8, 2048}, 40, 1, JpegFailure::TooLarge, 40},
      {"refinements: one scan short", eob, {8, 2048}, 39, 0, JpegFailure::TooLarge, 40},
      {"hidden behind FF FF 00: within", hidden, {8, 2048}, 40, 0, JpegFailure::None, 40},
      {"hidden behind FF FF 00: short", hidden, {8, 2048}, 40, 1, JpegFailure::TooLarge, 40},
      // Rows: a picture one block wide, as tall as the largest side.
      {"rows: exactly their work", tall, {8, 32767}, 8, 0, JpegFailure::None, 8},
      {"rows: one unit short", tall, {8, 32767}, 8, 1, JpegFailure::TooLarge, 8},
      // Arithmetic coding: blocks, DC differences and coefficients, of 4
      // components in a scan.
      {"arithmetic copies: exactly their work", copies, {24, 16}, 12, 0, JpegFailure::None, 12},
      {"arithmetic copies: one unit short", copies, {24, 16}, 12, 1, JpegFailure::TooLarge, 12},
      // A sequential scan, decoded whole, is charged its whole band.
      {"sequential, DC band in the header", dcOnly, {24, 16}, 12, 0, JpegFailure::None, 12},
      {"sequential, DC band: one unit short", dcOnly, {24, 16}, 12, 1, JpegFailure::TooLarge, 12},
      // Tables built: eight a scan.
      {"empty scans: exactly their work", empty, {1, 1}, 40, 0, JpegFailure::None, 40},
      {"empty scans: one unit short", empty, {1, 1}, 40, 1, JpegFailure::TooLarge, 40},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<JpegScan> scans = ScansOf(row.bytes == hidden ? eob : row.bytes, row.shape);
    const std::uint64_t allowed = WorkOf(scans, row.within) - row.less;
    const JpegDecoding decoding = DecodeJpeg(row.bytes, allowed);
    EXPECT_EQ(decoding.failure, row.failure);
    EXPECT_EQ(decoding.scans, row.read);
    EXPECT_EQ(decoding.scanWork, WorkOf(scans, std::size_t(row.read)));
  }
}

// Charged the same a scan, as the budget once had it, files of as many scans
// over the same frame were read alike; the cost of a scan of many components,
// arithmetic-coded, or that builds many tables, is now counted: under the
// work of a grey file of as many scans (libjpeg's 6 and end-of-band runs), the
// crafted ones stop early.
TEST(JpegScans, ScansOfManyComponentsArithmeticCodingOrManyTablesCostMoreThanPlainOnes) {
  struct Row {
    const char* name;
    std::string bytes;
    Shape shape;
    int most;  // the scans read, at most
  };
  const Row rows[] = {
      {"arithmetic copies of a CMYK scan",
       test_support::ArithmeticScanCopies(64, 64, 98),
       {64, 64},
       10},
      {"empty scans of eight tables", test_support::EmptyScans(100), {1, 1}, 40},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string grey = GreyWithScans(row.shape, 100);
    const std::uint64_t greyWork = DecodeJpeg(grey).scanWork;
    ASSERT_EQ(DecodeJpeg(grey, greyWork).failure, JpegFailure::None);
    const JpegDecoding decoding = DecodeJpeg(row.bytes, greyWork);
    EXPECT_EQ(decoding.failure, JpegFailure::TooLarge);
    EXPECT_LE(decoding.scans, row.most);
  }
}

}  // namespace
}  // namespace excel::testing
