#include "checked_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace torvane_cli {
namespace {

// True when a write failed only because a non-blocking descriptor is full.
bool IsFull(int error) {
  return error == EAGAIN || error == EWOULDBLOCK;
}

// Waits until the descriptor takes more bytes (or has failed, which the next
// write tells); false, with errno set, when it cannot be waited for.
bool WaitUntilWritable(int descriptor) {
  pollfd wanted{descriptor, POLLOUT, 0};
  for (;;) {
    if (::poll(&wanted, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

CheckedOutput::CheckedOutput(int descriptor, WriteFunction write)
    : descriptor_(descriptor), write_(write) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  if (!writeBuffered()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int CheckedOutput::sync() {
  return writeBuffered() ? 0 : -1;
}

bool CheckedOutput::writeBuffered() {
  if (!failure_.empty()) return false;
  const char* next = pbase();
  while (next < pptr()) {
    const ssize_t written = write_(descriptor_, next, static_cast<std::size_t>(pptr() - next));
    if (written > 0) {
      next += written;
      continue;
    }
    if (written < 0 && (errno == EINTR || (IsFull(errno) && WaitUntilWritable(descriptor_))))
      continue;
    failure_ = written < 0 ? std::strerror(errno) : "nothing was written";
    return false;
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return true;
}

int RunWithCheckedOutput(const std::function<int(std::ostream& out, std::ostream& err)>& run) {
  CheckedOutput outBuffer(STDOUT_FILENO);
  CheckedOutput errBuffer(STDERR_FILENO);
  std::ostream out(&outBuffer);
  std::ostream err(&errBuffer);
  // Messages go out as they are made, as on an unbuffered standard error.
  err << std::unitbuf;
  const int status = run(out, err);
  out.flush();
  if (!outBuffer.failure().empty())
    err << "torvane: cannot write the standard output: " << outBuffer.failure() << "\n";
  err.flush();
  return outBuffer.failure().empty() && errBuffer.failure().empty() ? status : 1;
}

}  // namespace torvane_cli
