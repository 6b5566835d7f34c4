// libjpeg's decompressor over a JPEG file in memory, made and destroyed as
// one object, and what stops it: a fatal error of libjpeg (no memory among
// them), the end of the bytes before the end of the image (the memory
// source's "premature end of file" warning), or a scan past the decoding
// allowed (jpeg_scan_budget.h). It also keeps what libjpeg tells of its
// reading in its messages: the marker of the frame it read, and whether it
// passed over bytes that belong to no segment anywhere it read.
//
// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to the setjmp of the function running. Every function that
// calls libjpeg arms the jump first (`if (setjmp(d.jump()) != 0) ...`) and
// holds only plain data in its frame, so that the jump skips no destructor.
#pragma once

// libjpeg's header needs FILE and size_t declared first.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstdint>
#include <string>
#include <string_view>

#include "jpeg_failure.h"
#include "memory_shortage.h"

namespace excel {

// A JPEG of `components` components, in words, for one libjpeg or the decoder
// has no colours for.
std::string JpegOfComponents(int components);

class JpegDecompressor {
 public:
  // A decompressor reading `bytes`, which must outlive it. Making it can
  // fail (no memory for libjpeg's own tables): see made().
  explicit JpegDecompressor(std::string_view bytes);
  // Also after a set-up that failed partway: libjpeg frees what its memory
  // manager holds, and does nothing before that manager is made.
  ~JpegDecompressor();
  JpegDecompressor(const JpegDecompressor&) = delete;
  JpegDecompressor& operator=(const JpegDecompressor&) = delete;

  bool made() const { return made_; }
  jpeg_decompress_struct& info() { return info_; }
  std::jmp_buf& jump() { return error_.jump; }

  // From now on, charges every scan as it begins (ScanWork) and stops at the
  // first that takes the scans' work over `work`.
  void limitScanWork(std::uint64_t work);
  // The work of the scans charged so far.
  std::uint64_t scanWork() const { return scanLimit_.work; }
  // After a jump: why libjpeg stopped (Damaged, OutOfMemory, NotRead for a
  // kind of JPEG libjpeg does not decode, or ScansOverBudget at a scan past
  // the scans allowed).
  JpegFailure stop() const;
  // After a stop for NotRead: the kind of JPEG, in words ("a lossless JPEG").
  std::string notRead() const;
  // The start-of-frame marker libjpeg read (0xC0 to 0xCF); 0 before it reads one.
  int frameMarker() const { return error_.frameMarker; }
  // True when libjpeg passed over bytes that belong to no segment (which it
  // warns of as extraneous data) anywhere it has read so far: before the
  // frame, between segments or scans, or before a restart marker or EOI.
  bool extraneousBytes() const { return error_.extraneousBytes; }
  // Where a test makes memory run short at `stage`, raises libjpeg's error
  // for no memory as libjpeg raises it.
  void runShortAt(MemoryShortage stage);

  // The error manager, with the jump to take on a fatal error and what
  // libjpeg's messages told of the frame.
  struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    int frameMarker = 0;
    bool extraneousBytes = false;
  };
  // The progress monitor, with the work it lets libjpeg's scans take.
  struct ScanLimit {
    jpeg_progress_mgr manager;
    std::uint64_t limit;
    std::uint64_t work;  // of the scans charged
    int charged;         // the number of the last scan charged
  };

 private:
  std::string_view bytes_;
  ErrorJump error_;
  ScanLimit scanLimit_{};
  jpeg_decompress_struct info_{};
  bool made_ = false;
};

}  // namespace excel
