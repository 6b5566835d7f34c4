// File paths as the host takes them: the library builds them Windows-style
// (folder & "\" & name), so a backslash separates folders as a slash does.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/automation/types.h"

namespace excel {

TORVANE_PLATFORM_API std::filesystem::path HostPath(std::u16string_view text);
TORVANE_PLATFORM_API std::u16string HostText(const std::filesystem::path& path);
// Error 1004 with `what` and the path when the folder of `file` does not exist.
TORVANE_PLATFORM_API void RequireFolder(const std::filesystem::path& file,
                                        std::u16string_view what);
// Writes a file through a temporary beside it, so that a failed write leaves
// the old file whole; `write` writes the content to the open file descriptor
// it is given and returns false on failure. Error 1004 on failure.
//
// The temporary has no name until it is complete, where the folder's file
// system makes files without one (O_TMPFILE); it takes a name only to be
// renamed over the file, with SIGINT and SIGTERM held back meanwhile.
// Elsewhere it is a named file that RemovePartialFile removes, so that a
// process that ends on a signal leaves nothing behind either way.
TORVANE_PLATFORM_API void ReplaceFile(const std::filesystem::path& file, std::u16string_view what,
                                      const std::function<bool(int descriptor)>& write);
// Writes all of `bytes` to the descriptor; false when it cannot.
TORVANE_PLATFORM_API bool WriteAll(int descriptor, std::string_view bytes);
// Removes the named temporary that ReplaceFile is writing, if any. Safe to call
// from a signal handler: a program's handler for SIGINT or SIGTERM calls it
// before it ends the process.
TORVANE_PLATFORM_API void RemovePartialFile() noexcept;

}  // namespace excel
