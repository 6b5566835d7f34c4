// The folder that ReplaceFile writes into, for its tests: fake folder calls
// (UseFileCalls) that fail as a file system may and check that what they sync
// is that folder, and a folder whose path is near the longest the system takes.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/files/file_calls.h"

namespace test_support {

// The folder the fake folder syncs expect, and whether one of them was given
// anything else (the file synced again, say).
struct FolderIdentity {
  dev_t device = 0;
  ino_t inode = 0;
};
inline FolderIdentity expectedFolder;
inline bool syncedOtherThanTheFolder = false;

inline void ExpectFolderSynced(const std::filesystem::path& folder) {
  struct stat status {};
  stat(folder.c_str(), &status);
  expectedFolder = {status.st_dev, status.st_ino};
  syncedOtherThanTheFolder = false;
}

inline bool IsTheExpectedFolder(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_dev == expectedFolder.device && status.st_ino == expectedFolder.inode;
}

// A folder sync that notes a descriptor that is not the expected folder, then
// does `sync`.
template <int (*sync)(int)>
int CheckedFolderSync(int descriptor) {
  if (!IsTheExpectedFolder(descriptor)) syncedOtherThanTheFolder = true;
  return sync(descriptor);
}

template <int error>
int FailsWith(int) {
  errno = error;
  return -1;
}

template <int error>
int OpeningFailsWith(const char*) {
  errno = error;
  return -1;
}

template <int error>
int OpeningInFolderFailsWith(int, const char*, int) {
  errno = error;
  return -1;
}

// The system's calls, the folder's sync checked.
inline constexpr excel::FileCalls kFolderSyncChecked{.syncFolder = &CheckedFolderSync<&fsync>};
// The folder's sync fails with `error`: EIO is a fault, EINVAL and EBADF come
// from a file system that syncs no folder.
template <int error>
inline constexpr excel::FileCalls kFolderSyncFailsWith{.syncFolder =
                                                           &CheckedFolderSync<&FailsWith<error>>};
// The folder cannot be opened for reading: EACCES for one that may be written
// to but not read (mode 0300, which does not stop root).
template <int error>
inline constexpr excel::FileCalls kFolderOpeningFailsWith{.openFolder = &OpeningFailsWith<error>,
                                                          .syncFolder = &CheckedFolderSync<&fsync>};

// The temporary cannot be opened: EMFILE for a process out of descriptors.
template <int error>
inline constexpr excel::FileCalls kFileOpeningFailsWith{
    .openFile = &OpeningInFolderFailsWith<error>, .syncFolder = &CheckedFolderSync<&fsync>};

// Makes folders nested in `base`, each name shorter than the system's limit
// of 255 bytes, down to one whose path is `length` bytes long.
inline std::filesystem::path NestedFolderOfLength(const std::filesystem::path& base,
                                                  std::size_t length) {
  std::filesystem::path folder = base;
  while (folder.native().size() < length) {
    // Less the slash; a name of 200 must not leave room for a slash alone.
    const std::size_t left = length - folder.native().size() - 1;
    folder /= std::string(left == 201 ? 100 : std::min<std::size_t>(left, 200), 'd');
  }
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace test_support
