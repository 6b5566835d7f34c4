// A JPEG's decoder passes over its image once for every scan, so its scans are
// held to the decoding that 18 passes over a picture of the largest size take
// (what libjpeg's own script for CMYK writes), counted as libjpeg reads them:
// decoding stops at the first scan past that. libjpeg's own scripts, at 40
// megapixels in any shape, are within it; one scan more than the CMYK script
// at the costliest shape is not. (A JPEG over it is refused: pdf_test,
// refusals_test.)
#include "support/jpeg_scans.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <string>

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

test_support::JpegLook Progressive(J_COLOR_SPACE space, int components) {
  return {.space = space,
          .components = components,
          .pixel = std::vector<JSAMPLE>(static_cast<std::size_t>(components), 90),
          .progressive = true};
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
  };
  // Square, and as wide and as tall as the largest side allows.
  const Shape shapes[] = {{6400, 6250}, {32767, 1220}, {1220, 32767}};
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    EXPECT_EQ(DecodeJpeg(test_support::EncodeJpeg(script.look, 16, 16)).scans, script.scans);
    for (const Shape& shape : shapes) {
      ASSERT_LE(std::uint64_t{shape.width} * shape.height, kMaxPicturePixels);
      EXPECT_GE(MaxJpegScans(shape.width, shape.height), std::uint64_t(script.scans));
    }
  }
  EXPECT_EQ(MaxJpegScans(1220, 32767), 18u);
}

// A progressive grey JPEG of libjpeg's own 6 scans with end-of-band scans
// added up to `scans`; the added ones are hidden behind the bytes FF FF 00
// and a length after the last scan's data, where a walk over the segments
// would take them for a marker and jump to the end.
std::string GreyWithScans(Shape shape, std::size_t scans, bool hidden) {
  const std::string jpeg =
      test_support::EncodeJpeg(Progressive(JCS_GRAYSCALE, 1), shape.width, shape.height);
  std::string bytes = test_support::WithEobScans(jpeg, shape.width, shape.height, scans - 6);
  if (!hidden) return bytes;
  const std::size_t added = jpeg.size() - 2;
  const std::size_t jump = bytes.size() - added;  // from the length's first byte to EOI
  return bytes.insert(added, std::string{'\xFF', '\xFF', '\0', static_cast<char>(jump >> 8),
                                         static_cast<char>(jump & 0xFF)});
}

TEST(JpegScans, AreCountedAsLibjpegReadsThemAndTheFirstPastTheBudgetStopsTheDecoding) {
  // 25 x 4,510 pixels: 1,152 scans cost exactly the budget.
  const Shape exact{25, 4510};
  ASSERT_EQ(1152 * ScanCost(25 * 4510, 4510), kMaxJpegScanWork);
  // 8 x 2,048 pixels: 2,850 scans are within the budget, 2,851 are not,
  // however little each scan's own set-up costs beside its pixels and rows.
  const Shape small{8, 2048};
  ASSERT_LT(2851 * (ScanCost(8 * 2048, 2048) - 512), kMaxJpegScanWork);
  struct Row {
    const char* name;
    Shape shape;
    std::size_t scans;
    bool hidden;
    JpegFailure failure;
    int read;  // the scans read
  };
  const Row rows[] = {
      {"exactly the budget", exact, 1152, false, JpegFailure::None, 1152},
      {"one scan past it", exact, 1153, false, JpegFailure::TooLarge, 1153},
      {"many scans past it", exact, 2000, false, JpegFailure::TooLarge, 1153},
      {"a small picture within it", small, 2850, false, JpegFailure::None, 2850},
      {"a small picture one scan past it", small, 2851, false, JpegFailure::TooLarge, 2851},
      {"scans past it behind FF FF 00", exact, 1153, true, JpegFailure::TooLarge, 1153},
      {"scans within it behind FF FF 00", exact, 1152, true, JpegFailure::None, 1152},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string bytes = GreyWithScans(row.shape, row.scans, row.hidden);
    const JpegDecoding decoding = DecodeJpeg(bytes);
    EXPECT_EQ(decoding.failure, row.failure);
    EXPECT_EQ(decoding.scans, row.read);
    EXPECT_EQ(DecodePicture(bytes) != nullptr, row.failure == JpegFailure::None);
  }
}

}  // namespace
}  // namespace excel::testing
