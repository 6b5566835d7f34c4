// Whether the PDF can embed a JPEG file as it is and still print the pixels
// that the decoder gave.
//
// cairo's PDF surface does not take a JPEG's bytes on trust: cairo 1.16 reads
// the first frame header itself, in a walk over the markers of its own, and
// writes the image's size and colour space from what it read. Where its walk
// gives up (a byte other than 0xFF where it expects a marker, as after an odd
// number of fill bytes, which it takes in pairs; a frame of other than 1, 3
// or 4 components) it prints the image that carries the bytes in their stead,
// whose one black pixel covers the whole picture; where it runs off the end
// with no frame header read it goes on with a size and components it never
// set. The walk here reads the markers as cairo 1.16's does, so that such a
// file is known when it is decoded and its decoded pixels are printed instead.
#pragma once

#include <optional>
#include <string_view>

#include "platform/automation/types.h"

namespace excel {

// A frame header as cairo 1.16 reads it.
struct CairoJpegFrame {
  unsigned char marker = 0;  // its start-of-frame marker: 0xC0 to 0xCF but for 0xC4, 0xC8, 0xCC
  int precision = 0;         // bits a sample
  int width = 0;
  int height = 0;
  int components = 0;
};

// The first frame header of `bytes` as cairo 1.16 finds it; nothing where
// cairo gives up, or runs off the end before it finds one.
TORVANE_PLATFORM_API std::optional<CairoJpegFrame> CairoJpegFrameOf(std::string_view bytes);

// What libjpeg, the JPEG decoder (jpeg_decoder.h), reads of a JPEG: its
// frame, the colours it takes the components for, and whether it passed over
// bytes that belong to no segment on its way (up to its first scan when only
// the header is read, up to EOI once the JPEG is decoded).
struct JpegFrame {
  int width = 0;
  int height = 0;
  int components = 0;            // 0: libjpeg read no header
  bool rgb = false;              // three components taken for RGB, not YCbCr
  int adobeTransform = -1;       // the colour transform of Adobe's marker (APP14); -1: none
  int marker = 0;                // its start-of-frame marker, which gives its coding; 0: none read
  bool extraneousBytes = false;  // libjpeg passed over bytes of no segment
};

// True when a PDF that embeds `bytes` prints the pixels that libjpeg decodes
// from them (`frame`, read to EOI): libjpeg read them as segments and scans
// alone, passing over no other bytes anywhere (where it passed over some, a
// PDF reader may read them otherwise: as a marker and a length, as cairo's
// walk does, to land on a table or a frame libjpeg never read), cairo reads
// the same frame, coded as libjpeg read it and as a PDF reader's DCT decoding
// promises to read it (with Huffman codes: baseline, extended or
// progressive), and a PDF reader takes its colours as libjpeg does. For three
// components a PDF reader follows Adobe's marker, or without one takes them
// for YCbCr, where libjpeg takes them for YCbCr after a JFIF marker, and
// without either marker for RGB when the components are named 'R', 'G', 'B'.
// (Exported for its tests.)
TORVANE_PLATFORM_API bool PdfEmbedsJpegAsItIs(std::string_view bytes, const JpegFrame& frame);

}  // namespace excel
