#include "jpeg_decompressor.h"

#include <jerror.h>

#include <cstddef>
#include <string_view>

#include "jpeg_scan_budget.h"

namespace excel {
namespace {

// The code of the error raised at a scan past the work allowed: the first one
// libjpeg's own messages do not use.
constexpr int kScansOverBudget = JMSG_LASTMSGCODE;

extern "C" void JumpOutOfLibjpeg(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegDecompressor::ErrorJump*>(info->err)->jump, 1);
}

// Warnings are counted, not shown, and libjpeg reads on past them (as it does
// past extraneous bytes or corrupt data), but for the memory source's
// warning that the bytes ended: the file is cut short, and the decoding stops
// there, as at a fatal error. Of the trace messages, the frame's (its marker
// first) is kept; of the warnings, any of extraneous bytes, wherever they are.
extern "C" void WatchTheReading(j_common_ptr info, int level) {
  auto& error = *reinterpret_cast<JpegDecompressor::ErrorJump*>(info->err);
  const int code = info->err->msg_code;
  if (code == JTRC_SOF) error.frameMarker = info->err->msg_parm.i[0];
  if (level >= 0) return;  // a trace message
  ++info->err->num_warnings;
  if (code == JWRN_EXTRANEOUS_DATA) error.extraneousBytes = true;
  if (code == JWRN_JPEG_EOF) info->err->error_exit(info);
}

// The processes that libjpeg reads no frame of, by the marker it stopped at
// (a frame's, or one that only a hierarchical JPEG holds: DHP and EXP).
struct UnreadProcess {
  int marker;
  const char* kind;
};
constexpr UnreadProcess kUnreadProcesses[] = {
    {0xC3, "a lossless JPEG"},     {0xCB, "a lossless JPEG"},     {0xC5, "a hierarchical JPEG"},
    {0xC6, "a hierarchical JPEG"}, {0xC7, "a hierarchical JPEG"}, {0xCD, "a hierarchical JPEG"},
    {0xCE, "a hierarchical JPEG"}, {0xCF, "a hierarchical JPEG"}, {0xDE, "a hierarchical JPEG"},
    {0xDF, "a hierarchical JPEG"},
};

// Samples of other than 8 bits, which this build of libjpeg does not decode,
// are named from 2 to 16 bits, as the format has them (12 in DCT frames, 2 to
// 16 in lossless ones); a precision outside those is no JPEG's: damaged.
constexpr int kMinPrecision = 2;
constexpr int kMaxPrecision = 16;

// The scan libjpeg has just begun, from what it set up for it. A scan of a
// sequential frame is decoded whole, whatever band its header gives.
JpegScan ScanOf(const jpeg_decompress_struct& info) {
  const bool progressive = info.progressive_mode != FALSE;
  const std::uint64_t mcus = std::uint64_t{info.MCUs_per_row} * info.MCU_rows_in_scan;
  return {.components = info.comps_in_scan,
          .mcus = mcus,
          .blocks = mcus * static_cast<std::uint64_t>(info.blocks_in_MCU),
          .rows = info.MCU_rows_in_scan,
          .bandStart = progressive ? info.Ss : 0,
          .bandEnd = progressive ? info.Se : DCTSIZE2 - 1,
          .refinement = progressive && info.Ah != 0,
          .arithmetic = info.arith_code != FALSE,
          .restartInterval = info.restart_interval};
}

// Called as libjpeg reads its input, a row of MCUs at a time, and once a scan
// is set up, before its first row: a scan just begun (input_scan_number) is
// charged then, and read only when the work of the scans so far is within the
// work allowed.
extern "C" void StopPastTheScanWorkAllowed(j_common_ptr info) {
  auto* limit = reinterpret_cast<JpegDecompressor::ScanLimit*>(info->progress);
  const auto& decompress = *reinterpret_cast<j_decompress_ptr>(info);
  if (decompress.input_scan_number == limit->charged) return;
  limit->charged = decompress.input_scan_number;
  limit->work += ScanWork(ScanOf(decompress));
  if (limit->work <= limit->limit) return;
  info->err->msg_code = kScansOverBudget;
  info->err->error_exit(info);
}

// Marker codes (each after a byte 0xFF) of the walk over the segments.
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kNumberOfLines = 0xDC;  // DNL
constexpr unsigned char kTemporary = 0x01;      // TEM
constexpr unsigned char kFirstRestart = 0xD0;
constexpr unsigned char kLastRestart = 0xD7;

unsigned char ByteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

bool IsRestart(unsigned char code) {
  return code >= kFirstRestart && code <= kLastRestart;
}

// The index of the code of the first marker at or after `from` (a byte 0xFF,
// any fill bytes 0xFF, then the code), passing over bytes that are no marker
// and stuffed zeros (FF 00) as libjpeg does, and in a scan's data the restart
// markers too; npos where the bytes end first.
std::size_t NextMarker(std::string_view bytes, std::size_t from, bool inScanData) {
  for (std::size_t at = bytes.find('\xFF', from); at != std::string_view::npos;
       at = bytes.find('\xFF', at)) {
    std::size_t code = at + 1;
    while (code < bytes.size() && ByteAt(bytes, code) == 0xFF) ++code;
    if (code == bytes.size()) break;
    const unsigned char marker = ByteAt(bytes, code);
    if (marker != 0x00 && !(inScanData && IsRestart(marker))) return code;
    at = code + 1;
  }
  return std::string_view::npos;
}

// True when the bytes hold a DNL marker right after the first scan's data:
// the segments walked from the start as libjpeg reads them, the first scan's
// header skipped, its data read to the first marker that is no restart.
bool DnlFollowsTheFirstScan(std::string_view bytes) {
  for (std::size_t code = NextMarker(bytes, 0, false); code != std::string_view::npos;) {
    const unsigned char marker = ByteAt(bytes, code);
    if (marker == kEndOfImage) return false;
    std::size_t next = code + 1;
    if (marker != kStartOfImage && marker != kTemporary && !IsRestart(marker)) {
      if (bytes.size() - next < 2) return false;
      next += std::size_t{ByteAt(bytes, next)} << 8 | ByteAt(bytes, next + 1);
    }
    if (marker == kStartOfScan) {
      const std::size_t end = NextMarker(bytes, next, true);
      return end != std::string_view::npos && ByteAt(bytes, end) == kNumberOfLines;
    }
    code = NextMarker(bytes, next, false);
  }
  return false;
}

}  // namespace

std::string JpegOfComponents(int components) {
  return "a JPEG of " + std::to_string(components) + " components";
}

// The jump is armed before the decompressor is made, which can fail.
JpegDecompressor::JpegDecompressor(std::string_view bytes) : bytes_(bytes) {
  info_.err = jpeg_std_error(&error_.manager);
  error_.manager.error_exit = &JumpOutOfLibjpeg;
  error_.manager.emit_message = &WatchTheReading;
  if (setjmp(error_.jump) != 0) return;
  jpeg_create_decompress(&info_);
  runShortAt(MemoryShortage::JpegSetUp);
  jpeg_mem_src(&info_, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  made_ = true;
}

JpegDecompressor::~JpegDecompressor() {
  jpeg_destroy_decompress(&info_);
}

void JpegDecompressor::limitScanWork(std::uint64_t work) {
  scanLimit_.manager.progress_monitor = &StopPastTheScanWorkAllowed;
  scanLimit_.limit = work;
  info_.progress = &scanLimit_.manager;
}

JpegFailure JpegDecompressor::stop() const {
  switch (error_.manager.msg_code) {
    case JERR_OUT_OF_MEMORY:
      return JpegFailure::OutOfMemory;
    case kScansOverBudget:
      return JpegFailure::ScansOverBudget;
    default:
      return notRead().empty() ? JpegFailure::Damaged : JpegFailure::NotRead;
  }
}

std::string JpegDecompressor::notRead() const {
  const int value = error_.manager.msg_parm.i[0];
  switch (error_.manager.msg_code) {
    case JERR_BAD_PRECISION:
      if (value < kMinPrecision || value > kMaxPrecision) return {};
      return "a JPEG of " + std::to_string(value) + "-bit samples";
    case JERR_COMPONENT_COUNT:
      return JpegOfComponents(value);
    case JERR_EMPTY_IMAGE:
      // libjpeg stops at a frame of no lines before it reads any DNL segment,
      // so the bytes tell whether one gives the height after the first scan;
      // one that none does, or of no columns or no components, is damaged.
      if (info_.image_height != 0 || info_.image_width == 0 || info_.num_components == 0 ||
          !DnlFollowsTheFirstScan(bytes_))
        return {};
      return "a JPEG whose height is given after its scan (DNL)";
    case JERR_FRACT_SAMPLE_NOTIMPL:
      return "a JPEG of fractional sampling (a component sampled at 2 of 3 pixels, say)";
    case JERR_SOF_UNSUPPORTED:
    case JERR_UNKNOWN_MARKER:
      for (const UnreadProcess& process : kUnreadProcesses)
        if (process.marker == value) return process.kind;
      return {};
    default:
      return {};
  }
}

void JpegDecompressor::runShortAt(MemoryShortage stage) {
  if (!MemoryRunsShortAt(stage)) return;
  info_.err->msg_code = JERR_OUT_OF_MEMORY;
  info_.err->error_exit(reinterpret_cast<j_common_ptr>(&info_));
}

}  // namespace excel
