#include "cmyk_jpeg.h"

// libjpeg's headers need FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <atomic>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "jpeg_memory_hook.h"

namespace excel {
namespace {

std::atomic<bool> setUpFails{false};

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

// Raises libjpeg's error for no memory as libjpeg raises it.
void FailForWantOfMemory(jpeg_decompress_struct& info) {
  info.err->msg_code = JERR_OUT_OF_MEMORY;
  info.err->error_exit(reinterpret_cast<j_common_ptr>(&info));
}

// The decompressor, destroyed on every way out. Making it can fail too (no
// memory for libjpeg's own tables), so the jump is armed before it is made.
class Decompressor {
 public:
  enum class SetUp { Made, OutOfMemory, Failed };

  Decompressor() {
    info_.err = jpeg_std_error(&error_.manager);
    error_.manager.error_exit = &JumpOnError;
    error_.manager.output_message = &NoMessage;
    if (setjmp(error_.jump) != 0) {
      setUp_ = error_.manager.msg_code == JERR_OUT_OF_MEMORY ? SetUp::OutOfMemory : SetUp::Failed;
      return;
    }
    jpeg_create_decompress(&info_);
    if (setUpFails.load(std::memory_order_relaxed)) FailForWantOfMemory(info_);
    setUp_ = SetUp::Made;
  }
  // Also after a set-up that failed partway: libjpeg frees what its memory
  // manager holds, and does nothing before that manager is made (the struct
  // starts zeroed).
  ~Decompressor() { jpeg_destroy_decompress(&info_); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  SetUp setUp() const { return setUp_; }
  jpeg_decompress_struct& info() { return info_; }
  std::jmp_buf& jump() { return error_.jump; }

 private:
  ErrorJump error_;
  jpeg_decompress_struct info_{};
  SetUp setUp_ = SetUp::Failed;
};

// Reads the header; true when the JPEG holds CMYK (or YCCK) and will be
// decompressed to CMYK.
bool ReadCmykHeader(Decompressor& decompressor, std::string_view bytes) {
  jpeg_decompress_struct& info = decompressor.info();
  if (setjmp(decompressor.jump()) != 0) return false;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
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
    if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
    auto* pixels = reinterpret_cast<std::uint32_t*>(target + y * stride);
    for (JDIMENSION x = 0; x < info.output_width; ++x) pixels[x] = RgbOf(row + 4 * x, inverted);
  }
  jpeg_finish_decompress(&info);
  return true;
}

bool StartDecompress(Decompressor& decompressor) {
  if (setjmp(decompressor.jump()) != 0) return false;
  return jpeg_start_decompress(&decompressor.info()) && decompressor.info().output_components == 4;
}

}  // namespace

CmykDecoding DecodeCmykJpeg(std::string_view bytes) {
  CmykDecoding decoded;
  Decompressor decompressor;
  if (decompressor.setUp() != Decompressor::SetUp::Made) {
    decoded.cmyk = true;  // no JPEG can be read now: refused, not handed on
    decoded.outOfMemory = decompressor.setUp() == Decompressor::SetUp::OutOfMemory;
    return decoded;
  }
  decoded.cmyk = ReadCmykHeader(decompressor, bytes);
  if (!decoded.cmyk || !StartDecompress(decompressor)) return decoded;
  const jpeg_decompress_struct& info = decompressor.info();
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                             static_cast<int>(info.output_width),
                                             static_cast<int>(info.output_height)));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return decoded;
  cairo_surface_flush(surface.get());
  std::vector<JSAMPLE> row(static_cast<std::size_t>(info.output_width) * 4);
  if (!ReadRows(decompressor, surface.get(), row.data())) return decoded;
  cairo_surface_mark_dirty(surface.get());
  decoded.surface = std::move(surface);
  return decoded;
}

void FailJpegSetUpForWantOfMemory(bool on) {
  setUpFails.store(on, std::memory_order_relaxed);
}

}  // namespace excel
