// The platform's cache of small freed memory blocks. Reading a cell hands the
// caller a BSTR and a Range that it frees a moment later; the next read takes
// the same blocks back from here instead of asking the C library again, as the
// host platform's own string cache does. Blocks are grouped by size (rounded
// up to 16 bytes, at most 512); each size keeps a bounded number of blocks, so
// the cache never holds more than a few hundred kilobytes. It is safe to use
// from several threads and empties itself when the platform leaves the process.
#pragma once

#include <cstddef>

#include "types.h"

namespace automation {

// A block of at least `bytes` bytes, aligned as malloc aligns; nullptr when
// memory is exhausted.
TORVANE_PLATFORM_API void* TakeBlock(std::size_t bytes);
// Gives back a block that TakeBlock handed out for the same `bytes`.
TORVANE_PLATFORM_API void GiveBackBlock(void* block, std::size_t bytes);

}  // namespace automation
