/*
 * Keeps one process-wide shortage point, which a test sets and each step of reading or writing
 * compares with its own.
 */
#include "memory_shortage.h"

#include <atomic>

namespace excel {
namespace {

// Starts at Nowhere, so no point fails until a test calls UseMemoryShortage.
std::atomic<MemoryShortage> shortage{MemoryShortage::Nowhere};

}  // namespace

void UseMemoryShortage(MemoryShortage at) {
  shortage.store(at, std::memory_order_relaxed);
}

bool MemoryRunsShortAt(MemoryShortage point) {
  return shortage.load(std::memory_order_relaxed) == point;
}

}  // namespace excel
