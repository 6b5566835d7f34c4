// Why a JPEG is not decoded: what the decompressor's stop and the decoder's
// result both say.
#pragma once

namespace excel {

enum class JpegFailure {
  None,
  Damaged,          // libjpeg cannot read it, or its bytes end before its end
  NotRead,          // a kind of JPEG libjpeg does not decode (12-bit samples, lossless...)
  TooLarge,         // its frame is over the limits
  ScansOverBudget,  // its scans take more decoding than the budget allows
  OutOfMemory,      // libjpeg, or cairo for the image, had no memory for it
};

}  // namespace excel
