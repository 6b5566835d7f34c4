// A JPEG's decoders pass over its image once for every scan, so its scans are
// held to the decoding that 18 passes over a picture of the largest size take
// (what libjpeg's own script for CMYK writes), counted before anything is
// decoded. libjpeg's own scripts, its JPEGs' sizes set to 40 megapixels in
// any shape, are within that; one scan more than the CMYK script at the
// costliest shape is not. (A JPEG over it is refused: pdf_test,
// refusals_test.)
#include "support/jpeg_scans.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "platform/excel/picture.h"
#include "platform/excel/picture_format.h"
#include "support/libjpeg_picture.h"

namespace excel::testing {
namespace {

constexpr std::uint64_t kLimit =
    kMaxPictureScanPasses * ScanCost(kMaxPicturePixels, kMaxPictureSide);

// The JPEG with the size its frame header (SOF2) gives set to `size`.
std::string Resized(std::string jpeg, PictureSize size) {
  const std::size_t at = jpeg.find("\xFF\xC2") + 5;  // height, width: 2 bytes each
  jpeg[at] = static_cast<char>(size.height >> 8);
  jpeg[at + 1] = static_cast<char>(size.height & 0xFF);
  jpeg[at + 2] = static_cast<char>(size.width >> 8);
  jpeg[at + 3] = static_cast<char>(size.width & 0xFF);
  return jpeg;
}

std::uint64_t ScanWork(const std::string& jpeg) {
  const PictureFormat* format = FormatOf(jpeg);
  return format != nullptr && format->scanWork != nullptr ? format->scanWork(jpeg) : 0;
}

struct Script {
  const char* name;
  test_support::JpegLook look;
  std::uint64_t scans;  // libjpeg's script for the look's components
};

TEST(JpegScans, LibjpegsOwnScriptsAtFortyMegapixelsOfAnyShapeAreWithinTheLimit) {
  const Script scripts[] = {
      {"grey", {.space = JCS_GRAYSCALE, .components = 1, .pixel = {90}, .progressive = true}, 6},
      {"colour", {.space = JCS_RGB, .components = 3, .pixel = {9, 9, 9}, .progressive = true}, 10},
      {"CMYK",
       {.space = JCS_CMYK, .components = 4, .pixel = {1, 2, 3, 4}, .progressive = true},
       18},
  };
  // Square, and as wide and as tall as the largest side allows.
  const PictureSize shapes[] = {{6400, 6250}, {32767, 1220}, {1220, 32767}};
  for (const Script& script : scripts) {
    const std::string jpeg = test_support::EncodeJpeg(script.look, 16, 16);
    for (const PictureSize& shape : shapes) {
      SCOPED_TRACE(std::string(script.name) + " " + std::to_string(shape.width) + "x" +
                   std::to_string(shape.height));
      ASSERT_LE(shape.pixels(), kMaxPicturePixels);
      const std::uint64_t work = ScanWork(Resized(jpeg, shape));
      EXPECT_EQ(work, script.scans * ScanCost(shape.pixels(), shape.height));
      EXPECT_LE(work, kLimit);
    }
  }
}

TEST(JpegScans, OneScanMoreThanTheCmykScriptAtTheCostliestShapeIsOverTheLimit) {
  const std::string cmyk = test_support::EncodeJpeg(
      {.space = JCS_CMYK, .components = 4, .pixel = {1, 2, 3, 4}, .progressive = true}, 16, 16);
  const PictureSize tallest{1220, 32767};
  EXPECT_GT(ScanWork(Resized(test_support::WithEobScans(cmyk, 16, 16, 1), tallest)), kLimit);
}

}  // namespace
}  // namespace excel::testing
