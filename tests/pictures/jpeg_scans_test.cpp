// A JPEG's scans are held to the decoding that libjpeg's own progressive
// script for CMYK takes, arithmetic-coded, over a picture of the largest size:
// each scan is charged what libjpeg will do for it as it begins (its tables,
// rows and blocks, its coding and band, its restarts), and the decoding stops
// at the first scan past the budget. libjpeg's own scripts, at 40 megapixels
// in any shape, are within it. (A JPEG over it is refused: pdf_test,
// refusals_test.)
#include "support/jpeg_scans.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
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
  unsigned restartInterval = 0;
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
    if (marker == 0xDD) restartInterval = byte(body) << 8 | byte(body + 1);
    at += 2 + length;
    if (marker != 0xDA) continue;
    JpegScan scan{
        .components = byte(body), .arithmetic = arithmetic, .restartInterval = restartInterval};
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
      scan.mcus = scan.blocks = scan.rows * Up(Up(std::uint64_t{shape.width} * c.h, hMax), 8);
    } else {
      scan.rows = Up(shape.height, 8 * vMax);
      scan.mcus = scan.rows * Up(shape.width, 8 * hMax);
      std::uint64_t perMcu = 0;
      for (int i = 0; i < scan.components; ++i)
        for (const Component& c : components)
          if (c.id == jpeg[body + 1 + 2 * i]) perMcu += static_cast<std::uint64_t>(c.h * c.v);
      scan.blocks = scan.mcus * perMcu;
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
  const std::string restarts = test_support::RestartScans(40, 12, true);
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
      {"refinements: one unit short", eob, {8, 2048}, 40, 1, JpegFailure::ScansOverBudget, 40},
      {"refinements: one scan short", eob, {8, 2048}, 39, 0, JpegFailure::ScansOverBudget, 40},
      {"hidden behind FF FF 00: within", hidden, {8, 2048}, 40, 0, JpegFailure::None, 40},
      {"hidden behind FF FF 00: short", hidden, {8, 2048}, 40, 1, JpegFailure::ScansOverBudget, 40},
      // Rows: a picture one block wide, as tall as the largest side.
      {"rows: exactly their work", tall, {8, 32767}, 8, 0, JpegFailure::None, 8},
      {"rows: one unit short", tall, {8, 32767}, 8, 1, JpegFailure::ScansOverBudget, 8},
      // Arithmetic coding: blocks, DC differences and coefficients, of 4
      // components in a scan.
      {"arithmetic copies: exactly their work", copies, {24, 16}, 12, 0, JpegFailure::None, 12},
      {"arithmetic copies: one unit short",
       copies,
       {24, 16},
       12,
       1,
       JpegFailure::ScansOverBudget,
       12},
      // A sequential scan, decoded whole, is charged its whole band.
      {"sequential, DC band in the header", dcOnly, {24, 16}, 12, 0, JpegFailure::None, 12},
      {"sequential, DC band: one unit short",
       dcOnly,
       {24, 16},
       12,
       1,
       JpegFailure::ScansOverBudget,
       12},
      // Tables built: eight a scan.
      {"empty scans: exactly their work", empty, {1, 1}, 40, 0, JpegFailure::None, 40},
      {"empty scans: one unit short", empty, {1, 1}, 40, 1, JpegFailure::ScansOverBudget, 40},
      // A restart after every MCU, each a resync: no scan holds a marker.
      {"restarts: exactly their work", restarts, {40, 40}, 13, 0, JpegFailure::None, 13},
      {"restarts: one unit short", restarts, {40, 40}, 13, 1, JpegFailure::ScansOverBudget, 13},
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
    EXPECT_EQ(decoding.failure, JpegFailure::ScansOverBudget);
    EXPECT_LE(decoding.scans, row.most);
  }
}

// A grey frame of 64 x 32 pixels (8 x 4 blocks) or a colour one of 32 x 32
// sampled 4:2:0 (2 x 2 MCUs of 6 blocks; its first component 4 x 4 blocks,
// the others 2 x 2), with a restart every `interval` MCUs or none, of the one
// scan given.
test_support::HandMadeJpeg Grey(char frame, test_support::HandMadeScan scan,
                                unsigned interval = 0) {
  return {frame, 64, 32, {0x11}, interval, {std::move(scan)}};
}
test_support::HandMadeJpeg Colour(char frame, test_support::HandMadeScan scan,
                                  unsigned interval = 0) {
  return {frame, 32, 32, {0x22, 0x11, 0x11}, interval, {std::move(scan)}};
}

constexpr char kBaseline = '\xC0';
constexpr char kProgressive = '\xC2';
constexpr char kArithmetic = '\xC9';
constexpr char kArithmeticProgressive = '\xCA';

// Each kind of scan alone in a file, charged what the cost table
// (jpeg_scan_budget.h) gives, worked out here by hand: 600 for the scan, for
// each of its components 2,400 with Huffman codes or 100 arithmetic-coded,
// 150 a row of MCUs; for each block 60 (Huffman) or 40 (arithmetic), 250 more
// for an arithmetic first DC band, and 2 (Huffman) or 8 (arithmetic) for each
// AC coefficient of its band (a sequential scan's is 1 to 63); 40 (Huffman)
// or 200 (arithmetic) for each restart, one for every interval of MCUs.
TEST(JpegScans, EachKindOfScanIsChargedWhatTheCostTableGives) {
  struct Row {
    const char* name;
    test_support::HandMadeJpeg jpeg;
    std::uint64_t work;
  };
  const Row rows[] = {
      {"Huffman sequential, grey", Grey(kBaseline, {.components = {0}}),
       600 + 2400 + 4 * 150 + 32 * (60 + 63 * 2)},
      {"Huffman sequential, colour of 6 blocks an MCU",
       Colour(kBaseline, {.components = {0, 1, 2}}),
       600 + 3 * 2400 + 2 * 150 + 4 * 6 * (60 + 63 * 2)},
      {"arithmetic sequential, grey", Grey(kArithmetic, {.components = {0}}),
       600 + 100 + 4 * 150 + 32 * (40 + 250 + 63 * 8)},
      {"arithmetic first DC, colour",
       Colour(kArithmeticProgressive, {.components = {0, 1, 2}, .bandEnd = 0}),
       600 + 3 * 100 + 2 * 150 + 4 * 6 * (40 + 250)},
      {"arithmetic DC refinement, grey",
       Grey(kArithmeticProgressive, {.components = {0}, .bandEnd = 0, .high = 1}),
       600 + 100 + 4 * 150 + 32 * 40},
      {"arithmetic first AC 1 to 5, grey",
       Grey(kArithmeticProgressive, {.components = {0}, .bandStart = 1, .bandEnd = 5}),
       600 + 100 + 4 * 150 + 32 * (40 + 5 * 8)},
      {"Huffman AC refinement 6 to 63, grey",
       Grey(kProgressive, {.components = {0}, .bandStart = 6, .high = 1}),
       600 + 2400 + 4 * 150 + 32 * (60 + 58 * 2)},
      {"arithmetic first AC 1 to 63 of a colour's second component",
       Colour(kArithmeticProgressive, {.components = {1}, .bandStart = 1}),
       600 + 100 + 2 * 150 + 4 * (40 + 63 * 8)},
      {"arithmetic first AC 63 to 63, grey, a restart every MCU",
       Grey(kArithmeticProgressive, {.components = {0}, .bandStart = 63}, 1),
       600 + 100 + 4 * 150 + 32 * (40 + 1 * 8) + 32 * 200},
      {"Huffman sequential, colour, a restart every 3 MCUs",
       Colour(kBaseline, {.components = {0, 1, 2}}, 3),
       600 + 3 * 2400 + 2 * 150 + 4 * 6 * (60 + 63 * 2) + 1 * 40},
      {"Huffman first DC of a colour's first component, a restart every 2 MCUs",
       Colour(kProgressive, {.components = {0}, .bandEnd = 0}, 2),
       600 + 2400 + 4 * 150 + 16 * 60 + 8 * 40},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const JpegDecoding decoding = DecodeJpeg(test_support::WriteHandMadeJpeg(row.jpeg));
    EXPECT_EQ(decoding.failure, JpegFailure::None);
    EXPECT_EQ(decoding.scans, 1);
    EXPECT_EQ(decoding.scanWork, row.work);
  }
}

// The budget, worked out by hand from the cost table: libjpeg's script for
// CMYK, arithmetic-coded, over 628,680 blocks a component in 4,096 rows (each
// scan 600, 100 a component and 150 a row, and for each block 40, with 250
// for a first DC band and 8 an AC coefficient). A file of scans just within
// it is read; one a few percent over is refused at the first scan past it.
TEST(JpegScans, TheBudgetIsTheCmykScriptsWorkAndAFileJustPastItIsRefused) {
  constexpr std::uint64_t kScan = 600 + 4096 * 150;
  constexpr std::uint64_t kBudget =
      (kScan + 4 * 100 + 4 * 628'680 * (40 + 250)) +  // first DC
      4 * (kScan + 100 + 628'680 * (40 + 5 * 8)) +    // first AC 1 to 5
      4 * (kScan + 100 + 628'680 * (40 + 58 * 8)) +   // first AC 6 to 63
      8 * (kScan + 100 + 628'680 * (40 + 63 * 8)) +   // AC refinements
      (kScan + 4 * 100 + 4 * 628'680 * 40);           // DC refinement
  static_assert(kBudget == 5'045'541'840);
  EXPECT_EQ(kMaxJpegScanWork, kBudget);
  // A progressive grey JPEG of 1,024 x 1,024 pixels (128 x 128 blocks),
  // Huffman-coded: a first DC scan, then first AC scans of the band 1 to 63,
  // all without data.
  constexpr std::uint64_t kDc = 600 + 2400 + 128 * 150 + 16'384 * 60;
  constexpr std::uint64_t kAc = 600 + 2400 + 128 * 150 + 16'384 * (60 + 63 * 2);
  static_assert(kDc + 1643 * kAc <= kBudget && kDc + 1644 * kAc > kBudget);
  auto grey = [](std::size_t acScans) {
    test_support::HandMadeJpeg jpeg{kProgressive, 1024, 1024,
                                    {0x11},       0,    {{.components = {0}, .bandEnd = 0}}};
    jpeg.scans.resize(1 + acScans, {.components = {0}, .bandStart = 1});
    return test_support::WriteHandMadeJpeg(jpeg);
  };
  const JpegDecoding within = DecodeJpeg(grey(1643));  // 0.02% under
  EXPECT_EQ(within.failure, JpegFailure::None);
  EXPECT_EQ(within.scanWork, 5'044'397'472u);
  const JpegDecoding over = DecodeJpeg(grey(1693));  // 3% over
  EXPECT_EQ(over.failure, JpegFailure::ScansOverBudget);
  EXPECT_EQ(over.scans, 1 + 1644);
}

}  // namespace
}  // namespace excel::testing
