// Replaces the global operator new of the test program, so that a test can
// take the memory away where it chooses.
#include "cli/memory_runs_out.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace cli_test {
namespace {

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// The largest allocation that succeeds: no limit, a test's, or 0 once one failed.
thread_local std::size_t largestAllowed = kNoLimit;

}  // namespace

MemoryRunsOut::MemoryRunsOut(std::size_t bytes) {
  largestAllowed = bytes;
}

MemoryRunsOut::~MemoryRunsOut() {
  largestAllowed = kNoLimit;
}

}  // namespace cli_test

void* operator new(std::size_t size) {
  if (size > cli_test::largestAllowed) {
    cli_test::largestAllowed = 0;
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
