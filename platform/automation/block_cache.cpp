#include "block_cache.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "memory_shortfalls.h"

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace automation {
namespace {

constexpr std::size_t kSizeStep = 16;
constexpr std::size_t kLargestCachedBlock = 512;
constexpr std::size_t kSizeCount = kLargestCachedBlock / kSizeStep;
// Enough for the cells and texts of the output sheets a Calculate of 500
// rows deletes and makes again; beyond it, blocks go back to the C library.
constexpr std::size_t kMostCachedBytes = std::size_t{4} << 20;

// A cached block holds the link to the next one of its size; the rest of it is
// marked unusable for the address sanitizer until it is handed out again.
struct FreeBlock {
  FreeBlock* next;
};

// Static storage with nothing to destroy: a block given back while the process
// exits still finds the cache (or, once it is closed, goes to the C library).
struct Cache {
  std::atomic_flag busy;
  bool closed = false;
  std::size_t cachedBytes = 0;
  std::array<FreeBlock*, kSizeCount> firstOfSize{};  // the cached blocks of each size
};
constinit Cache cache;

class CacheLock {
 public:
  CacheLock() {
    while (cache.busy.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  ~CacheLock() { cache.busy.clear(std::memory_order_release); }
  CacheLock(const CacheLock&) = delete;
  CacheLock& operator=(const CacheLock&) = delete;
};

bool Cacheable(std::size_t bytes) {
  return bytes > 0 && bytes <= kLargestCachedBlock;
}
std::size_t SizeIndex(std::size_t bytes) {
  return (bytes - 1) / kSizeStep;
}
std::size_t RoundedSize(std::size_t bytes) {
  return (SizeIndex(bytes) + 1) * kSizeStep;
}

FreeBlock* TakeCached(std::size_t bytes) {
  const CacheLock lock;
  FreeBlock*& first = cache.firstOfSize[SizeIndex(bytes)];
  FreeBlock* block = first;
  if (block == nullptr) return nullptr;
  ASAN_UNPOISON_MEMORY_REGION(block, sizeof(FreeBlock));
  first = block->next;
  cache.cachedBytes -= RoundedSize(bytes);
  return block;
}

// Empties the cache and sends every later block to the C library: runs when
// the platform is unloaded, after everything that used it.
__attribute__((destructor)) void CloseCache() {
  const CacheLock lock;
  cache.closed = true;
  for (FreeBlock*& first : cache.firstOfSize) {
    while (FreeBlock* block = first) {
      ASAN_UNPOISON_MEMORY_REGION(block, sizeof(FreeBlock));
      first = block->next;
      std::free(block);
    }
  }
  cache.cachedBytes = 0;
}

// A block from the C library; nullptr, noted as a shortfall, when it has none.
void* Allocated(std::size_t bytes) {
  void* block = std::malloc(bytes);
  if (block == nullptr) NoteMemoryShortfall();
  return block;
}

}  // namespace

void* TakeBlock(std::size_t bytes) {
  if (!Cacheable(bytes)) return Allocated(bytes);
  FreeBlock* cached = TakeCached(bytes);
  if (cached == nullptr) return Allocated(RoundedSize(bytes));
  ASAN_UNPOISON_MEMORY_REGION(cached, bytes);
  return cached;
}

void GiveBackBlock(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  if (Cacheable(bytes)) {
    const CacheLock lock;
    FreeBlock*& first = cache.firstOfSize[SizeIndex(bytes)];
    if (!cache.closed && cache.cachedBytes + RoundedSize(bytes) <= kMostCachedBytes) {
      auto* cached = static_cast<FreeBlock*>(block);
      cached->next = first;
      first = cached;
      cache.cachedBytes += RoundedSize(bytes);
      ASAN_POISON_MEMORY_REGION(static_cast<unsigned char*>(block) + sizeof(FreeBlock),
                                RoundedSize(bytes) - sizeof(FreeBlock));
      return;
    }
  }
  std::free(block);
}

}  // namespace automation
