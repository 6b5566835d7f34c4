/*
 * Opens a path for reading only when it is a regular file, checking the path before the open and
 * the descriptor after it, and reads such a descriptor at an offset. A failure leaves errno in
 * `error`, and a file that is not regular is never left open.
 */
#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace excel {

RegularFile OpenRegularFile(const char* path) {
  RegularFile file;
  struct stat status {};
  if (stat(path, &status) != 0) {
    file.error = errno;
    return file;
  }
  file.notRegular = !S_ISREG(status.st_mode);
  if (file.notRegular) return file;
  // O_NONBLOCK keeps the open from waiting if a FIFO takes the path's place after stat.
  file.descriptor = FileDescriptor(open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.descriptor.get() < 0 || fstat(file.descriptor.get(), &status) != 0) {
    file.error = errno;
    file.descriptor = FileDescriptor(-1);
    return file;
  }
  file.notRegular = !S_ISREG(status.st_mode);
  if (file.notRegular) file.descriptor = FileDescriptor(-1);
  file.size = static_cast<std::uint64_t>(status.st_size);
  return file;
}

std::size_t ReadAt(int descriptor, void* into, std::size_t length, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t got = pread(descriptor, static_cast<char*>(into) + done, length - done,
                              static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    // Zero is the file's end; any failure other than EINTR stops with the count read so far.
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace excel
