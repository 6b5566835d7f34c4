#include "standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace torvane_cli {

bool OpenClosedStandardDescriptors() {
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number: the closed one, the ones below it being open.
    if (::open("/dev/null", O_RDONLY) != descriptor) return false;
  }
  return true;
}

}  // namespace torvane_cli
