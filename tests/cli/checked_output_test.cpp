// The front end's checked output buffer against a descriptor that takes a few
// bytes at a time, is full or interrupted now and then, or fails: every byte
// arrives once and in order, and only a real failure stops the output.
#include "tools/torvane/checked_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

namespace {

using torvane_cli::CheckedOutput;

// What the stand-in descriptor has taken, and when it fails: after
// `failAfter` bytes, with `failure` (0: the write takes nothing).
struct SlowDescriptor {
  static inline std::string taken;
  static inline int writes = 0;
  static inline std::size_t failAfter = std::string::npos;
  static inline int failure = 0;

  static void Reset(std::size_t failAt = std::string::npos, int error = 0) {
    taken.clear();
    writes = 0;
    failAfter = failAt;
    failure = error;
  }

  // At most three bytes a write; every third write finds the descriptor full
  // (as a non-blocking pipe whose reader is slow), every fifth is interrupted.
  static ssize_t Write(int, const void* bytes, std::size_t count) {
    ++writes;
    if (taken.size() >= failAfter) {
      errno = failure;
      return failure == 0 ? 0 : -1;
    }
    if (writes % 3 == 0 || writes % 5 == 0) {
      errno = writes % 3 == 0 ? EAGAIN : EINTR;
      return -1;
    }
    const std::size_t part = std::min({count, std::size_t{3}, failAfter - taken.size()});
    taken.append(static_cast<const char*>(bytes), part);
    return static_cast<ssize_t>(part);
  }
};

// A descriptor to wait on that always takes more: /dev/null.
class WritableDescriptor {
 public:
  WritableDescriptor() : descriptor_(::open("/dev/null", O_WRONLY | O_CLOEXEC)) {}
  WritableDescriptor(const WritableDescriptor&) = delete;
  WritableDescriptor& operator=(const WritableDescriptor&) = delete;
  ~WritableDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// 20,000 bytes that tell a byte lost, repeated or moved.
std::string Text() {
  std::string text;
  for (int i = 0; text.size() < 20000; ++i) text += std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
  return text;
}

TEST(CheckedOutput, ShortFullAndInterruptedWritesDeliverEveryByteInOrder) {
  const WritableDescriptor sink;
  ASSERT_GE(sink.get(), 0);
  SlowDescriptor::Reset();
  CheckedOutput buffer(sink.get(), &SlowDescriptor::Write);
  std::ostream out(&buffer);
  const std::string text = Text();
  for (std::size_t at = 0; at < text.size(); at += 1000) out << text.substr(at, 1000);
  out.flush();
  EXPECT_TRUE(out.good());
  EXPECT_EQ(buffer.failure(), "");
  EXPECT_EQ(SlowDescriptor::taken.size(), text.size());
  EXPECT_TRUE(SlowDescriptor::taken == text);
}

TEST(CheckedOutput, ARealFailureIsKeptAndNothingMoreIsWritten) {
  struct Case {
    int error;
    std::string failure;
  };
  const Case cases[] = {
      {EIO, std::strerror(EIO)},
      {EPIPE, std::strerror(EPIPE)},
      {0, "nothing was written"},
  };
  const WritableDescriptor sink;
  for (const Case& c : cases) {
    SlowDescriptor::Reset(10000, c.error);
    CheckedOutput buffer(sink.get(), &SlowDescriptor::Write);
    std::ostream out(&buffer);
    out << Text();
    out.flush();
    EXPECT_FALSE(out.good()) << c.failure;
    EXPECT_EQ(buffer.failure(), c.failure);
    const int writes = SlowDescriptor::writes;
    out.clear();
    out << "more" << std::flush;
    EXPECT_EQ(SlowDescriptor::writes, writes) << c.failure;
    EXPECT_EQ(SlowDescriptor::taken.size(), 10000u) << c.failure;
  }
}

}  // namespace
