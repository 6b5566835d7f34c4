// A hook for tests: the GIF decoder's way in, and how often it was taken.
#pragma once

#include <cstdint>

#include "platform/automation/types.h"

namespace excel {

// On (the default): a GIF is decoded by gdk-pixbuf's file reader, from a file
// in memory, where one can be made and opened; off: always by its loader, as
// where no such file can be opened.
TORVANE_PLATFORM_API void UseGifFileReader(bool on);
// How many GIFs the file reader has decoded (or refused) so far.
TORVANE_PLATFORM_API std::uint64_t GifFileReads();

}  // namespace excel
