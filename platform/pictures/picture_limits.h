// The largest picture this host reads, which every decoder checks: its file,
// and its pixels and sides as its header gives them, and each of a GIF's
// frames as its own descriptor does (read before anything is decoded), and a
// JPEG's scans (as libjpeg reads them, jpeg_scan_budget.h). A side is limited
// by what the drawing library's images hold.
#pragma once

#include <cstdint>

namespace excel {

constexpr std::uintmax_t kMaxPictureFileBytes = 20 * 1024 * 1024;
constexpr std::uint64_t kMaxPicturePixels = 40'000'000;
constexpr std::uint32_t kMaxPictureSide = 32'767;
// True when a picture (or a frame) of this size is within the limits above.
constexpr bool WithinPictureLimits(std::uint64_t width, std::uint64_t height) {
  return width * height <= kMaxPicturePixels && width <= kMaxPictureSide &&
         height <= kMaxPictureSide;
}
// A JPEG's scans may take as much decoding as libjpeg's own progressive
// script for CMYK, of this many scans (cjpeg -progressive: 6 scans for grey,
// 10 for colour, 18 for CMYK), takes arithmetic-coded over a picture of the
// largest size; each scan is charged for what it decodes
// (jpeg_scan_budget.h).
constexpr std::uint64_t kMaxPictureScanPasses = 18;

}  // namespace excel
