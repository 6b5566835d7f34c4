// Replaces the global operator new of the test program so that a test can make
// one allocation fail where it chooses.
#include "strings/allocation_failure.h"

#include "support/replaced_operator_new.h"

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

namespace test_support {

bool RefuseAllocation(std::size_t) {
  return strings_test::StopFailingAllocations();
}

}  // namespace test_support
