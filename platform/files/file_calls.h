// A hook for tests: the system calls through which ReplaceFile puts a file on
// the disk, so that a test can make one of them fail as a disk, a network file
// system or a process out of descriptors may.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include "platform/automation/types.h"

namespace excel {

// The folder opened for reading, which is what syncing it takes; -1 with errno
// set when it cannot be (EACCES: a folder that may be written to but not read).
inline int OpenFolderForReading(const char* path) {
  return open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A file opened in the open folder `folder` for writing, made with mode 0666
// (before the umask) when `flags` ask for it; -1 with errno set when it cannot
// be (EMFILE: the process has no descriptor left).
inline int OpenInFolder(int folder, const char* name, int flags) {
  return openat(folder, name, flags, 0666);
}

// Each call returns 0 (a descriptor when opening) on success, else -1 with
// errno set, as the system's do; each defaults to the system's.
struct FileCalls {
  int (*openFolder)(const char* path) = &OpenFolderForReading;               // before the write
  int (*openFile)(int folder, const char* name, int flags) = &OpenInFolder;  // the temporary
  int (*syncFile)(int descriptor) = &fsync;    // the complete temporary to the disk
  int (*closeFile)(int descriptor) = &close;   // the temporary closed once it is synced
  int (*syncFolder)(int descriptor) = &fsync;  // the folder, after the rename, to the disk
  // A named temporary removed after a failure (EPERM in an append-only folder).
  int (*removeFile)(int folder, const char* name, int flags) = &unlinkat;
};

// The calls ReplaceFile makes from now on; nullptr (the default) is the
// system's own. The table must outlive its use.
TORVANE_PLATFORM_API void UseFileCalls(const FileCalls* calls);

}  // namespace excel
