#include <sys/mman.h>

#include <string>

#include "picture_feed.h"
#include "platform/files/file_descriptor.h"
#include "platform/files/file_replacement.h"

namespace excel {
namespace {

// The errors that say the file reader never got to the bytes: the memory
// file could not be opened by its name (no /proc), or gdk-pixbuf did not take
// it for a GIF (no MIME database to tell it by).
bool NeverRead(const GError& error) {
  return error.domain == G_FILE_ERROR ||
         (error.domain == GDK_PIXBUF_ERROR && error.code == GDK_PIXBUF_ERROR_UNKNOWN_TYPE);
}

}  // namespace

// gdk_pixbuf_new_from_file hands the file to the GIF module's reader, which
// reads it through stdio. The file is in memory (memfd_create): nothing is
// written to a disk. It cannot be made where the file size limit (ulimit -f)
// is below the bytes, nor opened by its name without /proc.
std::optional<FirstFrame> ReadGifFile(std::string_view input) {
  const FileDescriptor file(memfd_create("torvane-picture", MFD_CLOEXEC));
  if (file.get() < 0 || WriteAll(file.get(), input)) return std::nullopt;
  const std::string name = "/proc/self/fd/" + std::to_string(file.get());
  GError* error = nullptr;
  FirstFrame frame;
  frame.pixbuf.reset(gdk_pixbuf_new_from_file(name.c_str(), &error));
  frame.error.reset(error);
  if (error != nullptr && NeverRead(*error)) return std::nullopt;
  if (error != nullptr) frame.pixbuf.reset();
  return frame;
}

}  // namespace excel
