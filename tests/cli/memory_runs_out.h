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

}  // namespace cli_test
