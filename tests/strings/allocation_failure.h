// Fault injection for the builder tests: makes the next allocation through
// operator new fail with std::bad_alloc, once.
#pragma once

namespace strings_test {

void FailNextAllocation();
// Disarms a failure that did not happen; returns whether one was still armed.
bool StopFailingAllocations();

}  // namespace strings_test
