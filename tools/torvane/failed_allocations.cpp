// Every allocation of the process, whoever asks for it (cairo, zlib, libpng,
// fontconfig, FreeType, GLib, ours), is made here, and each one that fails is
// noted in the platform's count of memory shortfalls. Some libraries pass over
// a failed allocation and report success (cairo leaves a PDF's font out when
// zlib gets no memory for its stream; fontconfig reads its configuration in
// part), so the run cannot rely on the library that failed to say so.
//
// Defined in the program, these functions come first in the lookup order and
// so replace the allocator for every library of the process. Each forwards to
// the allocator the process would have without them: the next definition of
// its name in that order (the C library's, or that of a library preloaded in
// front of it, such as jemalloc, a memory checker or a fault injector). So
// every block goes back to the allocator that made it, and whoever interposes
// malloc still sees each allocation. The sanitizers' build leaves this file
// out: their runtime owns malloc there.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/automation/memory_shortfalls.h"

namespace {

// The allocator's functions after ours in the lookup order.
struct NextAllocator {
  void* (*malloc)(std::size_t);
  void* (*calloc)(std::size_t, std::size_t);
  void* (*realloc)(void*, std::size_t);
  void (*free)(void*);
  void* (*memalign)(std::size_t, std::size_t);
  void* (*aligned_alloc)(std::size_t, std::size_t);
  int (*posix_memalign)(void**, std::size_t, std::size_t);
  void* (*valloc)(std::size_t);
  void* (*pvalloc)(std::size_t);
};

NextAllocator next;
std::atomic<bool> nextKnown{false};
// True on the thread looking the next allocator up, whose own allocations
// (dlsym may make some) come from the bootstrap buffer meanwhile.
thread_local bool lookingUp = false;

// The process cannot go on without an allocator: said without one, then ended.
[[noreturn]] void NoAllocator(const char* name) noexcept {
  constexpr char kWords[] = "torvane: the allocator's function cannot be found: ";
  static_cast<void>(write(STDERR_FILENO, kWords, sizeof kWords - 1));
  static_cast<void>(write(STDERR_FILENO, name, std::strlen(name)));
  static_cast<void>(write(STDERR_FILENO, "\n", 1));
  std::abort();
}

template <typename Function>
void LookUp(Function& function, const char* name) noexcept {
  function = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
  if (function == nullptr) NoAllocator(name);
}

void LookUpNextAllocator() noexcept {
  lookingUp = true;
  LookUp(next.malloc, "malloc");
  LookUp(next.calloc, "calloc");
  LookUp(next.realloc, "realloc");
  LookUp(next.free, "free");
  LookUp(next.memalign, "memalign");
  LookUp(next.aligned_alloc, "aligned_alloc");
  LookUp(next.posix_memalign, "posix_memalign");
  LookUp(next.valloc, "valloc");
  LookUp(next.pvalloc, "pvalloc");
  lookingUp = false;
  nextKnown.store(true, std::memory_order_release);
}

// The next allocator, looked up at the first allocation of the process; null
// on the thread still looking it up. Other threads wait for the look-up.
const NextAllocator* Next() noexcept {
  if (nextKnown.load(std::memory_order_acquire)) return &next;
  if (lookingUp) return nullptr;
  static pthread_once_t once = PTHREAD_ONCE_INIT;
  pthread_once(&once, &LookUpNextAllocator);
  return &next;
}

// The blocks allocated while the next allocator is looked up: taken in turn
// from a static buffer, already zero, each after a header with its size, and
// never given back.
struct BootstrapHeader {
  alignas(std::max_align_t) std::size_t size;
};
alignas(std::max_align_t) unsigned char bootstrap[16384];
std::atomic<std::size_t> bootstrapUsed{0};

bool InBootstrap(const void* block) noexcept {
  const auto* byte = static_cast<const unsigned char*>(block);
  return byte >= bootstrap && byte < bootstrap + sizeof bootstrap;
}

void* BootstrapBlock(std::size_t size) noexcept {
  constexpr std::size_t kAlign = alignof(std::max_align_t);
  constexpr std::size_t kRoom = sizeof bootstrap - sizeof(BootstrapHeader);
  if (size > kRoom) return nullptr;
  const std::size_t taken = sizeof(BootstrapHeader) + (size + kAlign - 1) / kAlign * kAlign;
  const std::size_t start = bootstrapUsed.fetch_add(taken, std::memory_order_relaxed);
  if (start > sizeof bootstrap - taken) return nullptr;
  auto* header = reinterpret_cast<BootstrapHeader*>(bootstrap + start);
  header->size = size;
  return header + 1;
}

std::size_t BootstrapSize(const void* block) noexcept {
  return (static_cast<const BootstrapHeader*>(block) - 1)->size;
}

// `block` as allocated; a null one is a failed allocation, noted.
void* Noted(void* block) noexcept {
  if (block == nullptr) automation::NoteMemoryShortfall();
  return block;
}

// `size` bytes aligned to `alignment` from the bootstrap buffer, for the
// thread looking the next allocator up.
void* DuringLookUp(std::size_t alignment, std::size_t size) noexcept {
  return Noted(alignment <= alignof(std::max_align_t) ? BootstrapBlock(size) : nullptr);
}

// A block by `allocate` of the next allocator, or one `DuringLookUp`.
template <typename Allocate>
void* Allocated(std::size_t alignment, std::size_t size, Allocate allocate) noexcept {
  const NextAllocator* allocator = Next();
  return allocator != nullptr ? Noted(allocate(*allocator)) : DuringLookUp(alignment, size);
}

bool IsPowerOfTwo(std::size_t value) noexcept {
  return value != 0 && (value & (value - 1)) == 0;
}

}  // namespace

#define TORVANE_ALLOCATOR extern "C" __attribute__((visibility("default")))

TORVANE_ALLOCATOR void* malloc(std::size_t size) noexcept {
  return Allocated(1, size, [&](const NextAllocator& next) { return next.malloc(size); });
}

TORVANE_ALLOCATOR void* calloc(std::size_t count, std::size_t size) noexcept {
  std::size_t bytes = 0;
  // An overflowing size is the next allocator's to refuse, as a shortfall.
  if (__builtin_mul_overflow(count, size, &bytes)) bytes = SIZE_MAX;
  return Allocated(1, bytes, [&](const NextAllocator& next) { return next.calloc(count, size); });
}

// realloc(block, 0) frees the block and gives null: no allocation failed.
TORVANE_ALLOCATOR void* realloc(void* block, std::size_t size) noexcept {
  if (block == nullptr) return malloc(size);
  // Any block not of the buffer was made by the next allocator, known by then.
  if (!InBootstrap(block)) {
    void* moved = Next()->realloc(block, size);
    return size == 0 ? moved : Noted(moved);
  }
  // A bootstrap block moves into a block of the next allocator, or of the
  // buffer while the look-up goes on; the bootstrap block stays where it is.
  if (size == 0) return nullptr;
  void* moved = malloc(size);
  if (moved != nullptr) std::memcpy(moved, block, std::min(size, BootstrapSize(block)));
  return moved;
}

TORVANE_ALLOCATOR void free(void* block) noexcept {
  if (block == nullptr || InBootstrap(block)) return;
  Next()->free(block);
}

TORVANE_ALLOCATOR void* memalign(std::size_t alignment, std::size_t size) noexcept {
  return Allocated(alignment, size,
                   [&](const NextAllocator& next) { return next.memalign(alignment, size); });
}

// An alignment that is no power of two is the caller's error, no shortfall.
TORVANE_ALLOCATOR void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  if (!IsPowerOfTwo(alignment)) {
    errno = EINVAL;
    return nullptr;
  }
  return Allocated(alignment, size,
                   [&](const NextAllocator& next) { return next.aligned_alloc(alignment, size); });
}

// A bad alignment is the caller's error; only ENOMEM is a shortfall.
TORVANE_ALLOCATOR int posix_memalign(void** block, std::size_t alignment,
                                     std::size_t size) noexcept {
  const NextAllocator* allocator = Next();
  if (allocator == nullptr) {
    void* aligned = DuringLookUp(alignment, size);
    if (aligned == nullptr) return ENOMEM;
    *block = aligned;
    return 0;
  }
  const int failed = allocator->posix_memalign(block, alignment, size);
  if (failed == ENOMEM) automation::NoteMemoryShortfall();
  return failed;
}

TORVANE_ALLOCATOR void* valloc(std::size_t size) noexcept {
  return Allocated(SIZE_MAX, size, [&](const NextAllocator& next) { return next.valloc(size); });
}

TORVANE_ALLOCATOR void* pvalloc(std::size_t size) noexcept {
  return Allocated(SIZE_MAX, size, [&](const NextAllocator& next) { return next.pvalloc(size); });
}
