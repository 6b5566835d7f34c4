/*
 * Reads a file named on the command line, but only after it passes checks. First, CheckInputFile
 * does one stat of the path and refuses anything that is not a regular file or is over its kind's
 * byte limit. ReadInputFile then opens the path without blocking and uses fstat to confirm it is
 * still a regular file. Finally it reads in chunks up to one byte past the limit. Each failure
 * comes back as a FileText with empty text and an error message.
 */
#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/files/file_descriptor.h"

namespace torvane_cli {
namespace {

namespace fs = std::filesystem;
using excel::FileDescriptor;

constexpr std::size_t kReadChunk = 64 * 1024;

std::string CannotRead(const fs::path& file, const std::string& reason) {
  return "cannot read " + file.string() + ": " + reason;
}

// The limit is a whole number of MiB, so shifting by 20 gives it exactly: 8388608 bytes shows as
// 8.
std::string TooLarge(const fs::path& file, const InputFileKind& kind) {
  return CannotRead(file, "larger than " + std::to_string(kind.maxBytes >> 20) + " MiB, the most " +
                              kind.name + " may be");
}

FileText Refused(std::string error) {
  return {{}, std::move(error)};
}

}  // namespace

std::string PathFault(const std::error_code& error) {
  if (error == std::errc::filename_too_long)
    return "the path or a name in it is too long for the system";
  return error.message();
}

// One stat of the path: its kind and its size are of the same file, whatever
// takes its place in between.
std::string CheckInputFile(const fs::path& file, const InputFileKind& kind) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) {
    const std::error_code error(errno, std::generic_category());
    // Only a path too long is named with its option; every other stat failure is "cannot read".
    if (error == std::errc::filename_too_long)
      return std::string(kind.option) + " " + file.string() + ": " + PathFault(error);
    return CannotRead(file, error.message());
  }
  if (!S_ISREG(status.st_mode)) return CannotRead(file, "not a regular file");
  if (static_cast<std::uintmax_t>(status.st_size) > kind.maxBytes) return TooLarge(file, kind);
  return {};
}

FileText ReadInputFile(const fs::path& file, const InputFileKind& kind) {
  if (std::string refused = CheckInputFile(file, kind); !refused.empty())
    return Refused(std::move(refused));
  // O_NONBLOCK keeps a FIFO swapped in after the stat from blocking the open; the fstat below then
  // refuses it.
  const FileDescriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (in.get() < 0) return Refused(CannotRead(file, std::strerror(errno)));
  struct stat opened {};
  if (::fstat(in.get(), &opened) != 0) return Refused(CannotRead(file, std::strerror(errno)));
  if (!S_ISREG(opened.st_mode)) return Refused(CannotRead(file, "not a regular file"));
  FileText read;
  // One byte past the limit tells a file that grew since the check.
  for (;;) {
    // Never negative, since the loop returns once the text exceeds maxBytes. With maxBytes
    // 1048576, sixteen full chunks leave room 1.
    const std::size_t room = static_cast<std::size_t>(kind.maxBytes + 1 - read.text.size());
    const std::size_t chunk = room < kReadChunk ? room : kReadChunk;
    const std::size_t size = read.text.size();
    read.text.resize(size + chunk);
    const ssize_t got = ::read(in.get(), read.text.data() + size, chunk);
    // An interrupted read drops its unused space and is tried again.
    if (got < 0 && errno == EINTR) {
      read.text.resize(size);
      continue;
    }
    if (got < 0) return Refused(CannotRead(file, std::strerror(errno)));
    read.text.resize(size + static_cast<std::size_t>(got));
    if (read.text.size() > kind.maxBytes) return Refused(TooLarge(file, kind));
    if (got == 0) return read;
  }
}

}  // namespace torvane_cli
