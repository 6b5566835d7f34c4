// Every allocation of the process, whoever asks for it (cairo, zlib, libpng,
// fontconfig, FreeType, GLib, ours), is made here, and each one that fails is
// noted in the platform's count of memory shortfalls. Some libraries pass over
// a failed allocation and report success (cairo leaves a PDF's font out when
// zlib gets no memory for its stream; fontconfig reads its configuration in
// part), so the run cannot rely on the library that failed to say so.
//
// Defined in the program, these functions replace the C library's allocator
// for every library of the process, as the C library documents. They forward
// to its own entry points (__libc_malloc and the rest), so that a memory
// checker or a preloaded library that interposes those still reaches every
// allocation. The sanitizers' build leaves this file out: their runtime owns
// malloc there.
#include <cerrno>
#include <cstddef>

#include "platform/automation/memory_shortfalls.h"

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {

// `block` as allocated; a null one is a failed allocation, noted.
void* Noted(void* block) noexcept {
  if (block == nullptr) automation::NoteMemoryShortfall();
  return block;
}

bool IsPowerOfTwo(std::size_t value) noexcept {
  return value != 0 && (value & (value - 1)) == 0;
}

}  // namespace

#define TORVANE_ALLOCATOR extern "C" __attribute__((visibility("default")))

TORVANE_ALLOCATOR void* malloc(std::size_t size) noexcept {
  return Noted(__libc_malloc(size));
}

TORVANE_ALLOCATOR void* calloc(std::size_t count, std::size_t size) noexcept {
  return Noted(__libc_calloc(count, size));
}

// realloc(block, 0) frees the block and gives null: no allocation failed.
TORVANE_ALLOCATOR void* realloc(void* block, std::size_t size) noexcept {
  void* moved = __libc_realloc(block, size);
  return size == 0 && block != nullptr ? moved : Noted(moved);
}

TORVANE_ALLOCATOR void free(void* block) noexcept {
  __libc_free(block);
}

TORVANE_ALLOCATOR void* memalign(std::size_t alignment, std::size_t size) noexcept {
  return Noted(__libc_memalign(alignment, size));
}

// An alignment that is no power of two is the caller's error, no shortfall.
TORVANE_ALLOCATOR void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  if (!IsPowerOfTwo(alignment)) {
    errno = EINVAL;
    return nullptr;
  }
  return Noted(__libc_memalign(alignment, size));
}

// As the C library's: errno is left as it was.
TORVANE_ALLOCATOR int posix_memalign(void** block, std::size_t alignment,
                                     std::size_t size) noexcept {
  if (!IsPowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
  const int before = errno;
  void* aligned = Noted(__libc_memalign(alignment, size));
  errno = before;
  if (aligned == nullptr) return ENOMEM;
  *block = aligned;
  return 0;
}

TORVANE_ALLOCATOR void* valloc(std::size_t size) noexcept {
  return Noted(__libc_valloc(size));
}

TORVANE_ALLOCATOR void* pvalloc(std::size_t size) noexcept {
  return Noted(__libc_pvalloc(size));
}
