/*
 * Counts memory shortfalls in one process-wide relaxed atomic, and tells whether a library failed
 * to load because a region of its size no longer fits in the address space.
 */
#include "memory_shortfalls.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>

namespace automation {
namespace {

// A plain atomic: noting a shortfall takes no memory.
constinit std::atomic<std::uint64_t> shortfalls{0};

}  // namespace

void NoteMemoryShortfall() noexcept {
  shortfalls.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t MemoryShortfalls() noexcept {
  return shortfalls.load(std::memory_order_relaxed);
}

bool NoRoomToMap(const char* file) noexcept {
  struct stat status {};
  if (stat(file, &status) != 0 || status.st_size <= 0) return false;
  const auto bytes = static_cast<std::size_t>(status.st_size);
  // Reserves an inaccessible region the size of the file, without touching it. Only an ENOMEM from
  // this probe counts as no room.
  void* room = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room != MAP_FAILED) munmap(room, bytes);
  if (room != MAP_FAILED || errno != ENOMEM) return false;
  NoteMemoryShortfall();
  return true;
}

}  // namespace automation
