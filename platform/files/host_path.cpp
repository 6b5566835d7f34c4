/*
 * Converts host path text to a file-system path and back, and checks a file's folder before it is
 * written. HostPath narrows the text and folds every run of slashes or backslashes into one slash.
 * HostText widens a path for messages, and RequireFolder fails with kHostRefused.
 */
#include "host_path.h"

#include <string>
#include <system_error>

#include "platform/automation/dispatch_object.h"
#include "platform/automation/host_errors.h"

namespace excel {

using enum automation::host_errors::HostErrorNumber;

std::filesystem::path HostPath(std::u16string_view text) {
  const std::string narrow = automation::Narrow(text);
  std::string path;
  path.reserve(narrow.size());
  for (const char c : narrow) {
    const bool separator = c == '/' || c == '\\';
    // A separator is kept only when the path so far is empty or ends in something else, so C:\a//b
    // gives C:/a/b.
    if (!separator || path.empty() || path.back() != '/') path += separator ? '/' : c;
  }
  return std::filesystem::path(path);
}

std::u16string HostText(const std::filesystem::path& path) {
  return automation::Widen(path.string());
}

void RequireFolder(const std::filesystem::path& file, std::u16string_view what) {
  std::error_code error;
  const std::filesystem::path folder = file.parent_path();
  // A bare name has an empty parent and passes; a path ending in a separator has an empty filename
  // and fails.
  const bool exists = folder.empty() || std::filesystem::is_directory(folder, error);
  if (!exists || file.filename().empty())
    automation::Fail(kHostRefused, std::u16string(what) + u": the folder of " + HostText(file) +
                                       u" does not exist");
}

}  // namespace excel
