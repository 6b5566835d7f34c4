// How many scans of a JPEG are read. Each scan is a pass of the decoder over
// the image, so a file of a few bytes a scan could hold days of decoding: its
// scans may take no more decoding than kMaxPictureScanPasses passes over a
// picture of the largest size (picture.h), of any shape.
#pragma once

#include <cstdint>

#include "picture.h"

namespace excel {

// What one scan of a JPEG costs, in pixels' worth: its pixels, a cost for
// each row besides and one for the scan's set-up. The costs were measured
// with gdk-pixbuf's loader, which outputs the whole image after every scan
// of a progressive JPEG: a row's output about 100 pixels' worth and a
// scan's set-up about 400 (bench_pictures).
constexpr std::uint64_t ScanCost(std::uint64_t pixels, std::uint64_t height) {
  constexpr std::uint64_t kRow = 128;
  constexpr std::uint64_t kScan = 512;
  return pixels + kRow * height + kScan;
}

// The decoding all the scans of a JPEG may take: the passes allowed over a
// picture of the largest size, the one whose rows cost most (the tallest).
constexpr std::uint64_t kMaxJpegScanWork =
    kMaxPictureScanPasses * ScanCost(kMaxPicturePixels, kMaxPictureSide);

// The most scans a JPEG of this frame may have: every scan costs as much.
constexpr std::uint64_t MaxJpegScans(std::uint32_t width, std::uint32_t height) {
  return kMaxJpegScanWork / ScanCost(std::uint64_t{width} * height, height);
}

}  // namespace excel
