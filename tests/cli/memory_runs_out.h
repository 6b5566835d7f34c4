// Fault injection for the front end's tests: the test program's global
// operator new can be made to fail as in a process whose memory has run out.
#pragma once

#include <cstddef>

namespace cli_test {

// For as long as it lives, on this thread: an allocation of more than `bytes`
// fails with std::bad_alloc, and from then on every allocation does.
class MemoryRunsOut {
 public:
  explicit MemoryRunsOut(std::size_t bytes);
  ~MemoryRunsOut();
  MemoryRunsOut(const MemoryRunsOut&) = delete;
  MemoryRunsOut& operator=(const MemoryRunsOut&) = delete;
};

// For as long as it lives, on this thread: the allocation `count` allocations
// from now (0: the next one) fails with std::bad_alloc, and no other does, as
// where a caller passes over one failure and goes on.
class OneAllocationFails {
 public:
  explicit OneAllocationFails(std::size_t count);
  ~OneAllocationFails();
  OneAllocationFails(const OneAllocationFails&) = delete;
  OneAllocationFails& operator=(const OneAllocationFails&) = delete;

  // Whether the allocation chosen was made, and failed.
  bool failed() const;
};

}  // namespace cli_test
