// The platform's cache of small freed memory blocks. Reading a cell hands the
// caller a BSTR and a Range that it frees a moment later; the next read takes
// the same blocks back from here instead of asking the C library again, as the
// host platform's own string cache does; the cells of a deleted sheet leave
// their blocks to the cells of the next one. Blocks are grouped by size
// (rounded up to 16 bytes, at most 512) and the cache holds at most 4 MiB. It
// is safe to use from several threads and empties itself when the platform
// leaves the process.
#pragma once

#include <cstddef>
#include <new>

#include "types.h"

namespace automation {

// A block of at least `bytes` bytes, aligned as malloc aligns; nullptr when
// memory is exhausted.
TORVANE_PLATFORM_API void* TakeBlock(std::size_t bytes);
// Gives back a block that TakeBlock handed out for the same `bytes`.
TORVANE_PLATFORM_API void GiveBackBlock(void* block, std::size_t bytes);

// A standard allocator over the cache, for the nodes of a container.
template <class T>
struct BlockAllocator {
  using value_type = T;
  static_assert(alignof(T) <= alignof(std::max_align_t));

  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) {}

  T* allocate(std::size_t count) {
    void* block = TakeBlock(count * sizeof(T));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t count) { GiveBackBlock(block, count * sizeof(T)); }

  template <class U>
  bool operator==(const BlockAllocator<U>&) const {
    return true;
  }
};

}  // namespace automation
