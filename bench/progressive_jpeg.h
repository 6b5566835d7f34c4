// JPEGs for benchmark logos of any size: progressive ones coded with
// libjpeg's own scan script for their components (as cjpeg -progressive
// writes it), and colour ones with the detail of a photograph, baseline or
// progressive.
#pragma once

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace bench_support {

// A picture of `components` channels (1: grey, 3: RGB stored as YCbCr, 4:
// CMYK), a gradient or one colour all over, coded progressively at quality 90.
inline std::string ProgressiveJpeg(int components, JDIMENSION width, JDIMENSION height,
                                   bool gradient) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * components);
  while (info.next_scanline < info.image_height) {
    const JDIMENSION y = info.next_scanline;
    for (JDIMENSION x = 0; x < width; ++x)
      for (int c = 0; c < components; ++c)
        row[x * components + c] =
            gradient ? static_cast<JSAMPLE>((x * (c + 1) / 16 + y * (3 - c) / 24) & 0xFF) : 100;
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  const std::unique_ptr<unsigned char, decltype(&std::free)> owned(buffer, &std::free);
  return std::string(reinterpret_cast<const char*>(buffer), size);
}

// A colour picture with a photograph's detail: a gradient under noise of a
// few levels, coded at quality 90, baseline or progressive.
inline std::string PhotoJpeg(JDIMENSION width, JDIMENSION height, bool progressive) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
  std::uint32_t noise = 1;
  while (info.next_scanline < info.image_height) {
    const JDIMENSION y = info.next_scanline;
    for (JDIMENSION x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) {
        noise = noise * 1664525u + 1013904223u;
        const auto level = static_cast<int>((x * (c + 1) / 32 + y * (3 - c) / 48) % 200);
        row[x * 3 + c] = static_cast<JSAMPLE>(level + static_cast<int>(noise >> 28) * 3);
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  const std::unique_ptr<unsigned char, decltype(&std::free)> owned(buffer, &std::free);
  return std::string(reinterpret_cast<const char*>(buffer), size);
}

}  // namespace bench_support
