// A hook for tests: the JPEG decoder's set-up runs out of memory, as libjpeg's
// does when the system gives it none.
#pragma once

#include "platform/automation/types.h"

namespace excel {

// On: every set-up of libjpeg's decompressor fails with libjpeg's own error
// for no memory, raised after its memory manager is made (partway, as a
// failed allocation inside the set-up would), so that every JPEG is refused
// for want of memory; off (the default): set-ups run as they are.
TORVANE_PLATFORM_API void FailJpegSetUpForWantOfMemory(bool on);

}  // namespace excel
