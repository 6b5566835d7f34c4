// Replaces the global operator new and delete of a test program, so that a
// test can take memory away where it chooses. Include it in exactly one source
// file of the program, which defines RefuseAllocation: true makes the
// allocation of `size` bytes throw std::bad_alloc.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace test_support {
bool RefuseAllocation(std::size_t size);
}  // namespace test_support

void* operator new(std::size_t size) {
  if (test_support::RefuseAllocation(size)) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
