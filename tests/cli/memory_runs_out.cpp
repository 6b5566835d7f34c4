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
// How many allocations are still to succeed before the one that fails, or
// kNoLimit for none that fails; kNoLimit - 1 once it has failed.
thread_local std::size_t beforeTheFailure = kNoLimit;
constexpr std::size_t kFailed = kNoLimit - 1;

}  // namespace

MemoryRunsOut::MemoryRunsOut(std::size_t bytes) {
  largestAllowed = bytes;
}

MemoryRunsOut::~MemoryRunsOut() {
  largestAllowed = kNoLimit;
}

OneAllocationFails::OneAllocationFails(std::size_t count) {
  beforeTheFailure = count;
}

OneAllocationFails::~OneAllocationFails() {
  beforeTheFailure = kNoLimit;
}

bool OneAllocationFails::failed() const {
  return beforeTheFailure == kFailed;
}

}  // namespace cli_test

namespace test_support {

// Once one allocation over the size is refused, every later one is too; the
// one allocation chosen to fail fails alone.
bool RefuseAllocation(std::size_t size) {
  std::size_t& countdown = cli_test::beforeTheFailure;
  if (countdown < cli_test::kFailed && countdown-- == 0) {
    countdown = cli_test::kFailed;
    return true;
  }
  if (size <= cli_test::largestAllowed) return false;
  cli_test::largestAllowed = 0;
  return true;
}

}  // namespace test_support
