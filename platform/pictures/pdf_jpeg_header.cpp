#include "pdf_jpeg_header.h"

#include <cstddef>

namespace excel {
namespace {

// Markers that cairo reads as standing alone, with no length after them: a
// fill byte (0xFF, the second of a pair), TEM, the restarts, SOI and EOI.
bool CairoStandsAlone(unsigned char marker) {
  return marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9);
}

// The markers cairo reads a frame header after: every start of frame, of any
// coding, but for DHT (0xC4), JPG (0xC8) and DAC (0xCC).
bool CairoStartsAFrame(unsigned char marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Frames coded with Huffman codes: baseline, extended and progressive.
bool PdfReadsTheCoding(unsigned char marker) {
  return marker == 0xC0 || marker == 0xC1 || marker == 0xC2;
}

// Whether a PDF reader takes three components for RGB: only as Adobe's
// marker says, its transform 0 (without one, DCT decoding transforms them).
bool PdfTakesForRgb(const JpegFrame& frame) {
  return frame.adobeTransform == 0;
}

int BigEndian16(const unsigned char* at) {
  return at[0] << 8 | at[1];
}

}  // namespace

std::optional<CairoJpegFrame> CairoJpegFrameOf(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t length = bytes.size();
  std::size_t at = 0;  // cairo's place: a marker's 0xFF, then its code
  while (at + 1 < length) {
    if (data[at] != 0xFF) return std::nullopt;
    const unsigned char marker = data[++at];
    if (CairoStandsAlone(marker)) {
      ++at;
    } else if (CairoStartsAFrame(marker)) {
      // cairo reads the components' count at 8 bytes past the code, having
      // checked only that the 7 before it are there; a header cut off there
      // is none that the decoder takes.
      if (at + 9 > length) return std::nullopt;
      return CairoJpegFrame{marker, data[at + 3], BigEndian16(data + at + 6),
                            BigEndian16(data + at + 4), data[at + 8]};
    } else {
      if (at + 3 > length) return std::nullopt;
      at += 1 + static_cast<std::size_t>(BigEndian16(data + at + 1));
    }
  }
  return std::nullopt;
}

bool PdfEmbedsJpegAsItIs(std::string_view bytes, const JpegFrame& frame) {
  if (frame.extraneousBytes) return false;
  const std::optional<CairoJpegFrame> read = CairoJpegFrameOf(bytes);
  if (!read || read->width != frame.width || read->height != frame.height ||
      read->components != frame.components || read->precision != 8 ||
      read->marker != frame.marker || !PdfReadsTheCoding(read->marker))
    return false;
  if (frame.components == 1) return true;
  return frame.components == 3 && PdfTakesForRgb(frame) == frame.rgb;
}

}  // namespace excel
