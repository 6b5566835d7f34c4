// Replaces the global operator new of the test program, so that a test can
// take the memory away where it chooses.
#include "cli/memory_runs_out.h"

#include <limits>

#include "support/replaced_operator_new.h"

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

namespace test_support {

// Once one allocation is refused, every later one is too.
bool RefuseAllocation(std::size_t size) {
  if (size <= cli_test::largestAllowed) return false;
  cli_test::largestAllowed = 0;
  return true;
}

}  // namespace test_support
