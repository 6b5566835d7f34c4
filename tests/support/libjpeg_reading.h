// A JPEG read by a plain libjpeg decompressor, as a program that knows
// nothing of the host would read it: from the whole file in memory, with
// libjpeg's defaults, to the end. Test programs that include it link libjpeg.
#pragma once

// libjpeg's header needs FILE and size_t declared first.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstddef>
#include <string>
#include <vector>

namespace test_support {

struct LibjpegReading {
  bool header = false;    // libjpeg read the frame header
  bool complete = false;  // and decoded the file to its end with no fatal error
  int width = 0;
  int height = 0;
  int scans = 0;             // the scans it read
  bool progressive = false;  // the coding of its frame
  bool arithmetic = false;
  bool adobeMarker = false;
  std::vector<JSAMPLE> samples;  // output_components a pixel, row by row
};

namespace libjpeg_reading_detail {

struct Jump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

extern "C" inline void JumpOutOfPlainLibjpeg(j_common_ptr info) {
  std::longjmp(reinterpret_cast<Jump*>(info->err)->jump, 1);
}
extern "C" inline void NoPlainLibjpegMessage(j_common_ptr) {}

// Reads into `reading` with `info` set up; false on a fatal error.
inline bool Read(jpeg_decompress_struct& info, Jump& error, J_COLOR_SPACE out,
                 LibjpegReading& reading) {
  if (setjmp(error.jump) != 0) return false;
  jpeg_read_header(&info, TRUE);
  reading.header = true;
  reading.width = static_cast<int>(info.image_width);
  reading.height = static_cast<int>(info.image_height);
  reading.adobeMarker = info.saw_Adobe_marker;
  reading.progressive = info.progressive_mode;
  reading.arithmetic = info.arith_code;
  if (out != JCS_UNKNOWN) info.out_color_space = out;
  jpeg_start_decompress(&info);
  const std::size_t stride = std::size_t{info.output_width} * info.output_components;
  reading.samples.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reading.samples.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace libjpeg_reading_detail

// `jpeg` read with libjpeg, its output in `out` (JCS_UNKNOWN: libjpeg's
// default for the file's colours).
inline LibjpegReading ReadWithLibjpeg(const std::string& jpeg, J_COLOR_SPACE out = JCS_UNKNOWN) {
  using namespace libjpeg_reading_detail;
  jpeg_decompress_struct info{};
  Jump error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = &JumpOutOfPlainLibjpeg;
  error.manager.output_message = &NoPlainLibjpegMessage;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()),
               static_cast<unsigned long>(jpeg.size()));
  LibjpegReading reading;
  reading.complete = Read(info, error, out, reading);
  reading.scans = info.input_scan_number;
  jpeg_destroy_decompress(&info);
  return reading;
}

}  // namespace test_support
