// Whether the tests were built with the sanitizers, whose run-time needs
// memory and file descriptors of its own: a test that holds the process to
// few of either cannot run under it.
#pragma once

namespace test_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace test_support
