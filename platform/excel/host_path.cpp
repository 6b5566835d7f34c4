/*
 * Converts between the library's path texts and file-system paths, checks that a file's folder
 * exists, and replaces a file by writing a temporary in its folder and renaming it over the file.
 */
#include "host_path.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <system_error>

#include "members.h"

namespace excel {

std::filesystem::path HostPath(std::u16string_view text) {
  std::string narrow = automation::Narrow(text);
  // Backslashes become slashes, so out\book.pdf names book.pdf inside the folder out.
  for (char& c : narrow) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(narrow);
}

std::u16string HostText(const std::filesystem::path& path) {
  return automation::Widen(path.string());
}

void RequireFolder(const std::filesystem::path& file, std::u16string_view what) {
  std::error_code error;
  const std::filesystem::path folder = file.parent_path();
  // An empty parent, as for a bare file name, stands for the working folder and passes; a path
  // that ends in a separator has no file name and is refused.
  const bool exists = folder.empty() || std::filesystem::is_directory(folder, error);
  if (!exists || file.filename().empty())
    automation::Fail(kHostRefused, std::u16string(what) + u": the folder of " + HostText(file) +
                                       u" does not exist");
}

void ReplaceFile(const std::filesystem::path& file, std::u16string_view what,
                 const std::function<bool(const std::filesystem::path& to)>& write) {
  RequireFolder(file, what);
  // The temporary's name is short whatever the file's name, so that a name
  // that fits a folder never makes one that does not.
  static std::atomic<std::uint32_t> written{0};
  // The process id keeps apart two processes writing to one folder, and the counter keeps apart
  // two writes in one process.
  const std::filesystem::path partial =
      file.parent_path() /
      (".~" + std::to_string(getpid()) + "-" + std::to_string(++written) + ".partial");
  std::error_code error;
  if (!write(partial)) {
    std::filesystem::remove(partial, error);
    automation::Fail(kHostRefused,
                     std::u16string(what) + u": " + HostText(file) + u" could not be written");
  }
  // The rename puts the new file in place in one step; on failure the temporary is removed and the
  // old file stays.
  std::filesystem::rename(partial, file, error);
  if (error) {
    std::filesystem::remove(partial, error);
    automation::Fail(kHostRefused,
                     std::u16string(what) + u": " + HostText(file) + u" could not be replaced");
  }
}

}  // namespace excel
