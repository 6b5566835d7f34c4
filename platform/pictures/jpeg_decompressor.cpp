#include "jpeg_decompressor.h"

#include <jerror.h>

namespace excel {
namespace {

// The code of the error raised at a scan past the scans allowed: the first one
// libjpeg's own messages do not use.
constexpr int kScansOverBudget = JMSG_LASTMSGCODE;

extern "C" void JumpOutOfLibjpeg(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegDecompressor::ErrorJump*>(info->err)->jump, 1);
}

// Warnings are counted, not shown, and libjpeg reads on past them (as it does
// past extraneous bytes or corrupt data), but for the memory source's
// warning that the bytes ended: the file is cut short, and the decoding stops
// there, as at a fatal error.
extern "C" void StopAtTheEndOfTheBytes(j_common_ptr info, int level) {
  if (level >= 0) return;  // a trace message
  ++info->err->num_warnings;
  if (info->err->msg_code == JWRN_JPEG_EOF) info->err->error_exit(info);
}

// Called as libjpeg reads its input, scan by scan: the scan just begun
// (input_scan_number) is read only when it is within the scans allowed.
extern "C" void StopPastTheScansAllowed(j_common_ptr info) {
  const auto* limit = reinterpret_cast<const JpegDecompressor::ScanLimit*>(info->progress);
  const int scan = reinterpret_cast<j_decompress_ptr>(info)->input_scan_number;
  if (static_cast<std::uint64_t>(scan) <= limit->scans) return;
  info->err->msg_code = kScansOverBudget;
  info->err->error_exit(info);
}

}  // namespace

// The jump is armed before the decompressor is made, which can fail.
JpegDecompressor::JpegDecompressor(std::string_view bytes) {
  info_.err = jpeg_std_error(&error_.manager);
  error_.manager.error_exit = &JumpOutOfLibjpeg;
  error_.manager.emit_message = &StopAtTheEndOfTheBytes;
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

void JpegDecompressor::limitScans(std::uint64_t scans) {
  scanLimit_.manager.progress_monitor = &StopPastTheScansAllowed;
  scanLimit_.scans = scans;
  info_.progress = &scanLimit_.manager;
}

JpegFailure JpegDecompressor::stop() const {
  switch (error_.manager.msg_code) {
    case JERR_OUT_OF_MEMORY:
      return JpegFailure::OutOfMemory;
    case kScansOverBudget:
      return JpegFailure::TooLarge;
    default:
      return JpegFailure::Damaged;
  }
}

void JpegDecompressor::runShortAt(MemoryShortage stage) {
  if (!MemoryRunsShortAt(stage)) return;
  info_.err->msg_code = JERR_OUT_OF_MEMORY;
  info_.err->error_exit(reinterpret_cast<j_common_ptr>(&info_));
}

}  // namespace excel
