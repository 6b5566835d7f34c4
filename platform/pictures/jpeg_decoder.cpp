#include "jpeg_decoder.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "jpeg_decompressor.h"
#include "memory_shortage.h"
#include "picture_limits.h"

namespace excel {
namespace {

// cairo's pixel (32 bits: alpha, red, green, blue from the most significant
// byte) as libjpeg writes it, byte by byte, with the alpha 255.
constexpr J_COLOR_SPACE kCairoPixel =
    std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// How the colours libjpeg reads reach cairo's image: greys and colours
// written by libjpeg straight into it, CMYK converted here a row at a time.
struct Output {
  J_COLOR_SPACE read;  // the JPEG's colour space, as libjpeg takes it
  J_COLOR_SPACE written;
  cairo_format_t image;
};
constexpr Output kOutputs[] = {
    {JCS_GRAYSCALE, kCairoPixel, CAIRO_FORMAT_ARGB32},
    {JCS_YCbCr, kCairoPixel, CAIRO_FORMAT_ARGB32},
    {JCS_RGB, kCairoPixel, CAIRO_FORMAT_ARGB32},
    {JCS_CMYK, JCS_CMYK, CAIRO_FORMAT_RGB24},
    {JCS_YCCK, JCS_CMYK, CAIRO_FORMAT_RGB24},
};

// The output of a JPEG of this colour space; null for one libjpeg has no
// colours for (2 components, or more than 4).
const Output* OutputOf(J_COLOR_SPACE space) {
  for (const Output& output : kOutputs)
    if (output.read == space) return &output;
  return nullptr;
}

JpegFrame FrameOf(JpegDecompressor& decompressor) {
  const jpeg_decompress_struct& info = decompressor.info();
  return {static_cast<int>(info.image_width),
          static_cast<int>(info.image_height),
          info.num_components,
          info.jpeg_color_space == JCS_RGB,
          info.saw_Adobe_marker ? info.Adobe_transform : -1,
          decompressor.frameMarker(),
          decompressor.extraneousBytes()};
}

// Reads the header (up to the first scan); false on a fatal error.
bool ReadHeader(JpegDecompressor& decompressor) {
  if (setjmp(decompressor.jump()) != 0) return false;
  decompressor.runShortAt(MemoryShortage::JpegHeader);
  return jpeg_read_header(&decompressor.info(), TRUE) == JPEG_HEADER_OK;
}

// Sets the output colours, and the scans' work allowed; the rest is
// libjpeg's defaults, as a PDF reader decodes the file.
void SetUpOutput(JpegDecompressor& decompressor, const Output& output, std::uint64_t scanWork) {
  jpeg_decompress_struct& info = decompressor.info();
  info.out_color_space = output.written;
  decompressor.limitScanWork(scanWork);
}

// Starts decompressing: a JPEG of many scans (a progressive one) is read
// whole here, scan by scan. False on a fatal error or a scan past the budget.
bool StartDecompress(JpegDecompressor& decompressor) {
  if (setjmp(decompressor.jump()) != 0) return false;
  decompressor.runShortAt(MemoryShortage::JpegStart);
  return jpeg_start_decompress(&decompressor.info());
}

// Decompresses the rows straight into the image's (`rows`, one a row), then
// reads on to the end; false on a fatal error or the bytes' end.
bool ReadRowsInPlace(JpegDecompressor& decompressor, JSAMPROW* rows) {
  jpeg_decompress_struct& info = decompressor.info();
  if (setjmp(decompressor.jump()) != 0) return false;
  while (info.output_scanline < info.output_height) {
    decompressor.runShortAt(MemoryShortage::JpegRows);
    const JDIMENSION left = info.output_height - info.output_scanline;
    if (jpeg_read_scanlines(&info, rows + info.output_scanline, left) == 0) return false;
  }
  return jpeg_finish_decompress(&info);  // reads on to the end (EOI)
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

// Decompresses the CMYK rows one at a time through `row` into the image's
// (`rows`), then reads on to the end; false on a fatal error or the bytes' end.
bool ReadCmykRows(JpegDecompressor& decompressor, JSAMPROW* rows, JSAMPLE* row) {
  jpeg_decompress_struct& info = decompressor.info();
  if (setjmp(decompressor.jump()) != 0) return false;
  const bool inverted = info.saw_Adobe_marker;
  while (info.output_scanline < info.output_height) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(rows[info.output_scanline]);
    decompressor.runShortAt(MemoryShortage::JpegRows);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
    for (JDIMENSION x = 0; x < info.output_width; ++x) pixels[x] = RgbOf(row + 4 * x, inverted);
  }
  return jpeg_finish_decompress(&info);  // reads on to the end (EOI)
}

// Decompresses the started JPEG into a new image of `output`'s format.
JpegFailure ReadImage(JpegDecompressor& decompressor, const Output& output, Surface& image) {
  const jpeg_decompress_struct& info = decompressor.info();
  image = NewPictureImage(output.image, static_cast<int>(info.output_width),
                          static_cast<int>(info.output_height));
  const cairo_status_t status = cairo_surface_status(image.get());
  if (status != CAIRO_STATUS_SUCCESS)
    return status == CAIRO_STATUS_NO_MEMORY ? JpegFailure::OutOfMemory : JpegFailure::TooLarge;
  cairo_surface_flush(image.get());
  std::vector<unsigned char*> rows = ImageRows(image.get());
  bool read = false;
  if (output.written == JCS_CMYK) {
    std::vector<JSAMPLE> row(static_cast<std::size_t>(info.output_width) * 4);
    read = ReadCmykRows(decompressor, rows.data(), row.data());
  } else {
    read = ReadRowsInPlace(decompressor, rows.data());
  }
  if (!read) return decompressor.stop();
  cairo_surface_mark_dirty(image.get());
  return JpegFailure::None;
}

JpegFailure Decode(JpegDecompressor& decompressor, JpegDecoding& decoding, std::uint64_t scanWork) {
  if (!decompressor.made() || !ReadHeader(decompressor)) return decompressor.stop();
  jpeg_decompress_struct& info = decompressor.info();
  decoding.frame = FrameOf(decompressor);
  if (!WithinPictureLimits(info.image_width, info.image_height)) return JpegFailure::TooLarge;
  const Output* output = OutputOf(info.jpeg_color_space);
  if (output == nullptr) {
    decoding.notRead = JpegOfComponents(info.num_components);
    return JpegFailure::NotRead;
  }
  SetUpOutput(decompressor, *output, scanWork);
  if (!StartDecompress(decompressor)) return decompressor.stop();
  return ReadImage(decompressor, *output, decoding.surface);
}

}  // namespace

JpegHeader ReadJpegHeader(std::string_view bytes) {
  JpegDecompressor decompressor(bytes);
  if (!decompressor.made() || !ReadHeader(decompressor))
    return {decompressor.stop(), {}, decompressor.notRead()};
  return {JpegFailure::None, FrameOf(decompressor), {}};
}

JpegDecoding DecodeJpeg(std::string_view bytes, std::uint64_t scanWork) {
  JpegDecompressor decompressor(bytes);
  JpegDecoding decoding;
  decoding.failure = Decode(decompressor, decoding, scanWork);
  // What libjpeg passed over is known only once it has read to the end.
  decoding.frame.extraneousBytes = decompressor.extraneousBytes();
  decoding.scans = decompressor.info().input_scan_number;
  decoding.scanWork = decompressor.scanWork();
  if (decoding.failure == JpegFailure::NotRead && decoding.notRead.empty())
    decoding.notRead = decompressor.notRead();
  if (decoding.failure != JpegFailure::None) decoding.surface.reset();
  return decoding;
}

}  // namespace excel
