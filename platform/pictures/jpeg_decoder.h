// Every JPEG is decoded here with libjpeg, from the whole file in memory: the
// one reader of a JPEG's structure. libjpeg skips what it does not need (APPn
// and COM segments, bytes between segments) as it reads, and what it reads is
// what the host acts on: its frame is held to the picture limits (picture_limits.h)
// before anything is decoded, and its scans to the scan budget as it meets
// them (jpeg_scan_budget.h); a file whose bytes end before libjpeg reaches
// its end (EOI) is cut short.
//
// The pixels are those libjpeg decodes with its defaults, as a PDF reader
// decodes a JPEG embedded as it is (pdf_jpeg_header.h): block smoothing of a
// progressive JPEG whose coefficients are left incomplete, every picture at
// its full scale, a greyscale picture's every grey repeated to red, green and
// blue. So a JPEG prints the same pixels whether the PDF embeds the file or
// the pixels decoded here. A CMYK JPEG (or YCCK) is decoded to RGB here: the
// PDF writer would embed it as it is, in DeviceCMYK, which prints the
// inverted CMYK that Adobe's programs write in the wrong colours. One with
// Adobe's marker (APP14) is taken for inverted CMYK, one without it for plain
// CMYK.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "jpeg_failure.h"
#include "jpeg_scan_budget.h"
#include "pdf_jpeg_header.h"
#include "picture_surface.h"

namespace excel {

// The header libjpeg reads of a JPEG, for the checks before decoding.
struct JpegHeader {
  JpegFailure failure = JpegFailure::None;  // never ScansOverBudget
  JpegFrame frame;
  std::string notRead;  // for NotRead: the kind of JPEG, in words ("a lossless JPEG")
};

JpegHeader ReadJpegHeader(std::string_view bytes);

// A JPEG decoded, or why not, with what libjpeg read of it: the frame it held
// to the limits (with the bytes of no segment it passed over as far as it
// read), the scans it read (up to the first past the budget) and their work
// (ScanWork).
struct JpegDecoding {
  JpegFailure failure = JpegFailure::None;
  Surface surface;  // the pixels: null on a failure
  JpegFrame frame;  // no components: no header read
  int scans = 0;
  std::uint64_t scanWork = 0;
  std::string notRead;  // for NotRead: the kind of JPEG, in words
};

// Exported for the tests of what the decoder read; `scanWork` is the work its
// scans may take, the budget but where a test holds a small file to less.
TORVANE_PLATFORM_API JpegDecoding DecodeJpeg(std::string_view bytes,
                                             std::uint64_t scanWork = kMaxJpegScanWork);

}  // namespace excel
