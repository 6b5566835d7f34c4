// A hook for tests: the system calls through which ReplaceFile puts a file on
// the disk, so that a test can make one of them fail as a disk or a network
// file system may.
#pragma once

#include "platform/automation/types.h"

namespace excel {

// Each call returns 0 on success, else -1 with errno set, as the system's do.
struct FileCalls {
  int (*syncFile)(int descriptor);    // the complete temporary to the disk (fsync)
  int (*closeFile)(int descriptor);   // the temporary closed once it is synced
  int (*syncFolder)(int descriptor);  // the folder, after the rename, to the disk
};

// The calls ReplaceFile makes from now on; nullptr (the default) is the
// system's own. The table must outlive its use.
TORVANE_PLATFORM_API void UseFileCalls(const FileCalls* calls);

}  // namespace excel
