// JPEGs for benchmark logos of any size: progressive ones coded with
// libjpeg's own scan script for their components (as cjpeg -progressive
// writes it), and colour ones with the detail of a photograph, baseline or
// progressive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "support/libjpeg_picture.h"

namespace bench_support {

// A picture of `components` channels (1: grey, 3: RGB stored as YCbCr, 4:
// CMYK), a gradient or one colour all over, coded progressively at quality 90,
// with Huffman codes or arithmetic coding.
inline std::string ProgressiveJpeg(int components, JDIMENSION width, JDIMENSION height,
                                   bool gradient, bool arithmetic = false) {
  const J_COLOR_SPACE space = components == 1   ? JCS_GRAYSCALE
                              : components == 3 ? JCS_RGB
                                                : JCS_CMYK;
  auto configure = [arithmetic](jpeg_compress_struct& info) {
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_simple_progression(&info);
    info.arith_code = arithmetic;
  };
  return test_support::CompressJpeg(
      width, height, components, space, configure,
      [gradient](JDIMENSION x, JDIMENSION y, std::size_t c) {
        return gradient ? static_cast<JSAMPLE>((x * (c + 1) / 16 + y * (3 - c) / 24) & 0xFF)
                        : JSAMPLE{100};
      });
}

// A colour picture with a photograph's detail: a gradient under noise of a
// few levels, coded at quality 90, baseline or progressive.
inline std::string PhotoJpeg(JDIMENSION width, JDIMENSION height, bool progressive) {
  auto configure = [progressive](jpeg_compress_struct& info) {
    jpeg_set_quality(&info, 90, TRUE);
    if (progressive) jpeg_simple_progression(&info);
  };
  std::uint32_t noise = 1;
  return test_support::CompressJpeg(
      width, height, 3, JCS_RGB, configure, [&noise](JDIMENSION x, JDIMENSION y, std::size_t c) {
        noise = noise * 1664525u + 1013904223u;
        const auto level = static_cast<int>((x * (c + 1) / 32 + y * (3 - c) / 48) % 200);
        return static_cast<JSAMPLE>(level + static_cast<int>(noise >> 28) * 3);
      });
}

}  // namespace bench_support
