// CMYK JPEGs, as print departments save logos. The PDF writer would embed
// such a file as it is, in DeviceCMYK, which prints the inverted CMYK that
// Adobe's programs write in the wrong colours; and gdk-pixbuf takes every
// CMYK JPEG for inverted. These are decoded here instead, to RGB pixels that
// the PDF embeds: a JPEG with Adobe's marker (APP14) as inverted CMYK, one
// without it as plain CMYK.
#pragma once

#include <string_view>

#include "pdf_jpeg_header.h"
#include "picture_surface.h"

namespace excel {

struct CmykDecoding {
  bool cmyk = false;         // the JPEG's components are CMYK (or YCCK)
  bool outOfMemory = false;  // libjpeg, or cairo for the image, had no memory for it
  Surface surface;           // its pixels; null when it is damaged or too large to hold
  JpegFrame frame;           // the header libjpeg read (none when it read none)
};

// Decodes `bytes` when they are a CMYK JPEG; otherwise gives `cmyk` false
// and leaves the picture to gdk-pixbuf, with the header libjpeg read, by
// which the PDF tells whether it may embed the file (pdf_jpeg_header.h).
// When the decompressor cannot be set up, or memory runs out at any stage,
// the JPEG cannot be read now: `cmyk` is true, so that it is not handed on.
CmykDecoding DecodeCmykJpeg(std::string_view bytes);

}  // namespace excel
