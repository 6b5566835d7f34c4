#include "jpeg_decompressor.h"

#include <jerror.h>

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
// there, as at a fatal error.
extern "C" void StopAtTheEndOfTheBytes(j_common_ptr info, int level) {
  if (level >= 0) return;  // a trace message
  ++info->err->num_warnings;
  if (info->err->msg_code == JWRN_JPEG_EOF) info->err->error_exit(info);
}

// The scan libjpeg has just begun, from what it set up for it. A scan of a
// sequential frame is decoded whole, whatever band its header gives.
JpegScan ScanOf(const jpeg_decompress_struct& info) {
  const bool progressive = info.progressive_mode != FALSE;
  return {.components = info.comps_in_scan,
          .blocks = std::uint64_t{info.MCUs_per_row} * info.MCU_rows_in_scan *
                    static_cast<std::uint64_t>(info.blocks_in_MCU),
          .rows = info.MCU_rows_in_scan,
          .bandStart = progressive ? info.Ss : 0,
          .bandEnd = progressive ? info.Se : DCTSIZE2 - 1,
          .refinement = progressive && info.Ah != 0,
          .arithmetic = info.arith_code != FALSE};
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
