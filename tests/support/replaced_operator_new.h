// Replaces the global operator new and delete of a test program, so that a
// test can take memory away where it chooses. Include it in exactly one source
// file of the program, which defines RefuseAllocation: true makes the
// allocation of `size` bytes fail. A failed allocation does what the
// standard's operator new does: it calls the new-handler installed, if any,
// and tries again, until the handler throws or none is installed; then it
// throws std::bad_alloc.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace test_support {
bool RefuseAllocation(std::size_t size);
}  // namespace test_support

void* operator new(std::size_t size) {
  for (;;) {
    if (!test_support::RefuseAllocation(size)) {
      if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
