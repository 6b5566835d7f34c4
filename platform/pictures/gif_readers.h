// A hook for tests: the ways a GIF's first frame is read, how often each was
// taken, and how many bytes each was handed. Both are gdk-pixbuf's GIF module
// reading what it is handed whole through stdio, in time that grows with it.
#pragma once

#include <cstdint>

#include "platform/automation/types.h"

namespace excel {

// The ways, tried in this order; one that cannot be had where the process runs
// is passed over. Where neither can be had, gdk-pixbuf has no GIF decoder.
enum class GifReader {
  Module,      // the module's own reader, handed the bytes in memory (fmemopen)
  MemoryFile,  // gdk_pixbuf_new_from_file on a file in memory (memfd_create)
               // opened by its name under /proc: for a gdk-pixbuf whose GIF
               // module cannot be reached
};

// On (the default) or off: a way that is off is passed over, as where it
// cannot be had.
TORVANE_PLATFORM_API void UseGifReader(GifReader reader, bool on);
// How many GIFs the way has decoded (or refused) so far,
TORVANE_PLATFORM_API std::uint64_t GifReads(GifReader reader);
// and how many bytes of them it was handed in all.
TORVANE_PLATFORM_API std::uint64_t GifBytesRead(GifReader reader);

}  // namespace excel
