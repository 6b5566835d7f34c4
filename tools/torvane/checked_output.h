// Standard output and standard error as the front end writes them: every
// write is checked and the first failure kept with its reason, so that a run
// whose output was lost (a full disk, a closed terminal) does not end as if
// its output had been read.
#pragma once

#include <unistd.h>

#include <array>
#include <cstddef>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>

namespace torvane_cli {

// How the buffer writes to its descriptor: ::write, or in tests a stand-in
// that takes a few bytes at a time.
using WriteFunction = ssize_t (*)(int descriptor, const void* bytes, std::size_t count);

// A stream buffer over a file descriptor that writes whole buffers and keeps
// the reason of the first write that failed; after it, nothing more is written.
// A write that takes part of the bytes is followed by one for the rest; on a
// non-blocking descriptor that is full (a pipe its reader has not emptied) it
// waits until the descriptor takes more.
class CheckedOutput final : public std::streambuf {
 public:
  explicit CheckedOutput(int descriptor, WriteFunction write = &::write);
  CheckedOutput(const CheckedOutput&) = delete;
  CheckedOutput& operator=(const CheckedOutput&) = delete;

  // The reason of the first failed write ("No space left on device"), or empty.
  const std::string& failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool writeBuffered();

  int descriptor_;
  WriteFunction write_;
  std::array<char, 8192> buffer_{};
  std::string failure_;
};

// Runs `run` with checked standard output and standard error, then flushes
// both. Its exit status, or 1 when a write failed; a failed standard output is
// named on standard error ("torvane: cannot write the standard output: REASON")
// when that still works.
int RunWithCheckedOutput(const std::function<int(std::ostream& out, std::ostream& err)>& run);

}  // namespace torvane_cli
