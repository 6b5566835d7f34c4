// Replaces the global operator new of the test program so that a test can make
// one allocation fail where it chooses.
#include "strings/allocation_failure.h"

#include <cstdlib>
#include <new>

namespace strings_test {
namespace {

thread_local bool failNext = false;

}  // namespace

void FailNextAllocation() {
  failNext = true;
}

bool StopFailingAllocations() {
  const bool wasArmed = failNext;
  failNext = false;
  return wasArmed;
}

}  // namespace strings_test

void* operator new(std::size_t size) {
  if (strings_test::StopFailingAllocations()) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
