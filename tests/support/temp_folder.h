// A folder of a test's own in the shared temporary folder ($TMPDIR, else
// /tmp). mkdtemp makes it under a random name, afresh (a path that is already
// there, a link planted by another user say, is never taken) and with mode
// 700, so that no other user can put anything in it, a script the test runs
// among them. It is removed with all it holds at its end.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace test_support {

namespace temp_folder_detail {

struct Entry {
  bool folder = false;
  bool mountPoint = false;
  mode_t mode = 0;
};

// What `name` in the folder open as `parent` is, its link not followed;
// false where it cannot be told. A folder with another file system on it, or
// a bind mount, is a mount point.
inline bool Describe(int parent, const char* name, dev_t parentDevice, Entry& entry) {
  struct statx status {};
  if (statx(parent, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MODE,
            &status) == 0) {
    entry.folder = S_ISDIR(status.stx_mode);
    entry.mode = status.stx_mode;
    entry.mountPoint =
        (status.stx_attributes & status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 ||
        makedev(status.stx_dev_major, status.stx_dev_minor) != parentDevice;
    return true;
  }
  struct stat older {};  // an emulator or a kernel without statx
  if (fstatat(parent, name, &older, AT_SYMLINK_NOFOLLOW) != 0) return false;
  entry.folder = S_ISDIR(older.st_mode);
  entry.mode = older.st_mode;
  entry.mountPoint = older.st_dev != parentDevice;
  return true;
}

inline std::vector<std::string> Names(int folder) {
  std::vector<std::string> names;
  const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return names;
  DIR* listing = fdopendir(listed);
  if (listing == nullptr) {
    close(listed);
    return names;
  }
  // readdir64: readdir on i386 stops at an entry whose place in the folder
  // needs more than 32 bits, as ext4 gives.
  while (const dirent64* entry = readdir64(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(listing);
  return names;
}

// Removes what the folder open as `folder` holds. A link is removed, never
// followed; a folder a test made unwritable or unreadable (mode 555, 000)
// gets its owner's rights back first. Nothing under a mount point is
// touched (it is another file system, or a folder seen twice), and what
// cannot be removed (a mount, a read-only file system) is left.
inline void RemoveEntries(int folder, dev_t device) {
  for (const std::string& name : Names(folder)) {
    Entry entry;
    if (!Describe(folder, name.c_str(), device, entry)) continue;
    if (entry.folder && !entry.mountPoint) {
      if ((entry.mode & S_IRWXU) != S_IRWXU)
        fchmodat(folder, name.c_str(), entry.mode | S_IRWXU, 0);
      const int inner =
          openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (inner >= 0) {
        RemoveEntries(inner, device);
        close(inner);
      }
    }
    unlinkat(folder, name.c_str(), entry.folder ? AT_REMOVEDIR : 0);
  }
}

}  // namespace temp_folder_detail

class TempFolder {
 public:
  // Makes `prefix`-XXXXXX, the Xs random, in the temporary folder.
  explicit TempFolder(std::string_view prefix = "torvane") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::filesystem::filesystem_error("mkdtemp", pattern,
                                              std::error_code(errno, std::system_category()));
    path_ = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() { Remove(); }

  const std::filesystem::path& path() const { return path_; }

 private:
  void Remove() const {
    struct stat status {};
    if (lstat(path_.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return;
    if ((status.st_mode & S_IRWXU) != S_IRWXU) chmod(path_.c_str(), status.st_mode | S_IRWXU);
    const int folder = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
      temp_folder_detail::RemoveEntries(folder, status.st_dev);
      close(folder);
    }
    if (rmdir(path_.c_str()) != 0)
      std::fprintf(stderr, "a test's folder %s is left: %s\n", path_.c_str(), std::strerror(errno));
  }

  std::filesystem::path path_;
};

}  // namespace test_support
