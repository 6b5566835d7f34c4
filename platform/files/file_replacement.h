// Files written whole or not at all: a temporary beside the file, synced and
// renamed over it, and never a temporary left behind by a process that one of
// the ending signals ends.
#pragma once

#include <signal.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

#include "platform/automation/types.h"

namespace excel {

// The signals on which a program ends at once: SIGINT (Ctrl-C), SIGTERM,
// SIGHUP (the terminal closed) and SIGQUIT. ReplaceFile holds them back
// around its rename; a program's handler for them calls RemovePartialFile.
inline constexpr std::array<int, 4> kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Writes the content of a file to the open file descriptor it is given: why
// it could not (the system's error where a call failed), or no error.
using FileWriter = std::function<std::error_code(int descriptor)>;

// The words of ReplaceFile's error, after the file's name, where the new file
// got its name and only the folder's sync failed: the file under the name is
// then the new one.
inline constexpr std::u16string_view kWrittenButNotMadeDurable =
    u" was written but not made durable: its folder could not be synced to the disk (";

// Writes a file through a temporary beside it, so that a failed write leaves
// the old file whole; `write` writes the content. The temporary is synced to the
// disk and closed before it is renamed over the file, and the folder is
// synced after, so that the new name survives a power cut. Every call is made
// relative to the open folder, so that only the names count against the
// system's limits, not the folder's path.
//
// Error 1004 on failure, its words naming the reason (the system's words, or
// the writer's): led by `what`, nothing new under the file's name when the
// folder or the temporary cannot be opened, or the write, the sync, the close
// or the rename fails; the whole new file there when only the folder's sync
// fails, with words of its own (the file was written, only not made durable).
// A named temporary that cannot be removed after a failure (an append-only
// folder) is named at the end of those words, with why: it is left there.
// A folder that cannot be synced by its nature is no failure: one that may be
// written to but not read, or whose file system does not sync folders
// (EINVAL, EBADF).
//
// The temporary has no name until it is complete, where the folder's file
// system makes files without one (O_TMPFILE); it takes a name only to be
// renamed over the file, with the ending signals held back meanwhile.
// Elsewhere it is a named file that RemovePartialFile removes, so that a
// process that ends on a signal leaves nothing behind either way.
TORVANE_PLATFORM_API void ReplaceFile(const std::filesystem::path& file, std::u16string_view what,
                                      const FileWriter& write);
// Writes all of `bytes` to the descriptor; why it could not, or no error.
TORVANE_PLATFORM_API std::error_code WriteAll(int descriptor, std::string_view bytes);
// Removes the named temporary that ReplaceFile is writing, if any. Safe to call
// from a signal handler: a program's handler for the ending signals calls it
// before it ends the process.
TORVANE_PLATFORM_API void RemovePartialFile() noexcept;

}  // namespace excel
