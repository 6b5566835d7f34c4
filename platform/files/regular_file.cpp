#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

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

}  // namespace excel
