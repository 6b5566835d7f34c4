#include "cmyk_jpeg.h"

// libjpeg's headers need FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "memory_shortage.h"

namespace excel {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to the setjmp of the function running (the decompressor's
// constructor, or a reading function). Only plain data lives in those
// functions' frames, so the jump skips no destructor.
struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

extern "C" void JumpOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}
extern "C" void NoMessage(j_common_ptr) {}

// Where a test makes memory run short at `stage`, raises libjpeg's error for
// no memory as libjpeg raises it.
void RunShortAt(MemoryShortage stage, jpeg_decompress_struct& info) {
  if (!MemoryRunsShortAt(stage)) return;
  info.err->msg_code = JERR_OUT_OF_MEMORY;
  info.err->error_exit(reinterpret_cast<j_common_ptr>(&info));
}

// The decompressor, destroyed on every way out. Making it can fail too (no
// memory for libjpeg's own tables), so the jump is armed before it is made.
class Decompressor {
 public:
  Decompressor() {
    info_.err = jpeg_std_error(&error_.manager);
    error_.manager.error_exit = &JumpOnError;
    error_.manager.output_message = &NoMessage;
    if (setjmp(error_.jump) != 0) return;
    jpeg_create_decompress(&info_);
    RunShortAt(MemoryShortage::JpegSetUp, info_);
    made_ = true;
  }
  // Also after a set-up that failed partway: libjpeg frees what its memory
  // manager holds, and does nothing before that manager is made (the struct
  // starts zeroed).
  ~Decompressor() { jpeg_destroy_decompress(&info_); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  bool made() const { return made_; }
  // After a fatal error: whether it was libjpeg's for no memory (at any stage).
  bool outOfMemory() const { return error_.manager.msg_code == JERR_OUT_OF_MEMORY; }
  jpeg_decompress_struct& info() { return info_; }
  std::jmp_buf& jump() { return error_.jump; }

 private:
  ErrorJump error_;
  jpeg_decompress_struct info_{};
  bool made_ = false;
};

JpegFrame FrameOf(const jpeg_decompress_struct& info) {
  return {static_cast<int>(info.image_width), static_cast<int>(info.image_height),
          info.num_components, info.jpeg_color_space == JCS_RGB,
          info.saw_Adobe_marker ? info.Adobe_transform : -1};
}

// Reads the header into `frame`; true when the JPEG holds CMYK (or YCCK) and
// will be decompressed to CMYK.
bool ReadCmykHeader(Decompressor& decompressor, std::string_view bytes, JpegFrame& frame) {
  jpeg_decompress_struct& info = decompressor.info();
  if (setjmp(decompressor.jump()) != 0) return false;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  RunShortAt(MemoryShortage::JpegHeader, info);
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  frame = FrameOf(info);
  if (info.jpeg_color_space != JCS_CMYK && info.jpeg_color_space != JCS_YCCK) return false;
  info.out_color_space = JCS_CMYK;
  return true;
}

// One CMYK pixel as cairo's opaque RGB: inverted values hold what is left
// uncovered (255 no ink), plain ones the ink itself.
std::uint32_t RgbOf(const JSAMPLE* cmyk, bool inverted) {
  auto channel = [&](int ink) -> std::uint32_t {
    const unsigned colour = inverted ? cmyk[ink] : 255u - cmyk[ink];
    const unsigned black = inverted ? cmyk[3] : 255u - cmyk[3];
    return (colour * black + 127) / 255;
  };
  return 0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
}

// Decompresses the rows into `surface`, one at a time through `row`; false on
// a fatal error.
bool ReadRows(Decompressor& decompressor, cairo_surface_t* surface, JSAMPLE* row) {
  jpeg_decompress_struct& info = decompressor.info();
  if (setjmp(decompressor.jump()) != 0) return false;
  const bool inverted = info.saw_Adobe_marker;
  unsigned char* target = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  while (info.output_scanline < info.output_height) {
    const auto y = static_cast<std::ptrdiff_t>(info.output_scanline);
    JSAMPROW rows[] = {row};
    RunShortAt(MemoryShortage::JpegRows, info);
    if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
    auto* pixels = reinterpret_cast<std::uint32_t*>(target + y * stride);
    for (JDIMENSION x = 0; x < info.output_width; ++x) pixels[x] = RgbOf(row + 4 * x, inverted);
  }
  jpeg_finish_decompress(&info);
  return true;
}

bool StartDecompress(Decompressor& decompressor) {
  if (setjmp(decompressor.jump()) != 0) return false;
  RunShortAt(MemoryShortage::JpegStart, decompressor.info());
  return jpeg_start_decompress(&decompressor.info()) && decompressor.info().output_components == 4;
}

// A JPEG left undecoded here: handed on to gdk-pixbuf when it is not CMYK,
// else refused, for want of memory or as damaged.
CmykDecoding Undecoded(bool cmyk, bool outOfMemory, const JpegFrame& frame = {}) {
  return {cmyk, outOfMemory, Surface{}, frame};
}

}  // namespace

CmykDecoding DecodeCmykJpeg(std::string_view bytes) {
  Decompressor decompressor;
  // No JPEG can be read now: refused, not handed on.
  if (!decompressor.made()) return Undecoded(true, decompressor.outOfMemory());
  // Not CMYK, or a header libjpeg cannot read: handed on, unless memory ran out.
  JpegFrame frame;
  if (!ReadCmykHeader(decompressor, bytes, frame))
    return Undecoded(decompressor.outOfMemory(), decompressor.outOfMemory(), frame);
  if (!StartDecompress(decompressor)) return Undecoded(true, decompressor.outOfMemory());
  const jpeg_decompress_struct& info = decompressor.info();
  Surface surface = NewPictureImage(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                    static_cast<int>(info.output_height));
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) return Undecoded(true, status == CAIRO_STATUS_NO_MEMORY);
  cairo_surface_flush(surface.get());
  std::vector<JSAMPLE> row(static_cast<std::size_t>(info.output_width) * 4);
  if (!ReadRows(decompressor, surface.get(), row.data()))
    return Undecoded(true, decompressor.outOfMemory());
  cairo_surface_mark_dirty(surface.get());
  return {true, false, std::move(surface), frame};
}

}  // namespace excel
