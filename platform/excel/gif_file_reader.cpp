#include "gif_file_reader.h"

#include <sys/mman.h>

#include <atomic>
#include <string>
#include <utility>

#include "file_descriptor.h"
#include "file_replacement.h"
#include "picture_feed.h"

namespace excel {
namespace {

std::atomic<bool> fileReaderOn{true};
std::atomic<std::uint64_t> fileReads{0};

// The errors that say the file reader never got to the bytes: the memory
// file could not be opened by its name (no /proc), or gdk-pixbuf did not take
// it for a GIF (no MIME database to tell it by).
bool NeverRead(const GError& error) {
  return error.domain == G_FILE_ERROR ||
         (error.domain == GDK_PIXBUF_ERROR && error.code == GDK_PIXBUF_ERROR_UNKNOWN_TYPE);
}

}  // namespace

void UseGifFileReader(bool on) {
  fileReaderOn = on;
}

std::uint64_t GifFileReads() {
  return fileReads.load(std::memory_order_relaxed);
}

// gdk-pixbuf's GIF loader takes time that grows with the square of a frame's
// data (it moves what it holds forward on every read, and decodes the frame
// again on every write); its file reader reads through stdio, in time that
// grows with the file. The file is in memory (memfd_create): nothing is
// written to a disk.
std::optional<FirstFrame> ReadGifFile(std::string_view input) {
  if (!fileReaderOn) return std::nullopt;
  const FileDescriptor file(memfd_create("torvane-picture", MFD_CLOEXEC));
  if (file.get() < 0 || !WriteAll(file.get(), input)) return std::nullopt;
  const std::string name = "/proc/self/fd/" + std::to_string(file.get());
  GError* error = nullptr;
  FirstFrame frame;
  frame.pixbuf.reset(gdk_pixbuf_new_from_file(name.c_str(), &error));
  frame.error.reset(error);
  if (error != nullptr && NeverRead(*error)) return std::nullopt;
  if (error != nullptr) frame.pixbuf.reset();
  fileReads.fetch_add(1, std::memory_order_relaxed);
  return frame;
}

}  // namespace excel
