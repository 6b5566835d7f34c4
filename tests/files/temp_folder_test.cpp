// The tests' own folders: each is made afresh under a random name that only
// its owner can enter, and is removed whole at its end whatever modes a test
// left in it, never through a link or a mount to what lies outside it.
#include "support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(TempFolder, IsMadeAfreshUnderARandomNameThatOnlyItsOwnerEnters) {
  const test_support::TempFolder first("torvane-check");
  const test_support::TempFolder second("torvane-check");
  for (const fs::path& made : {first.path(), second.path()}) {
    EXPECT_EQ(made.parent_path(), fs::temp_directory_path());
    const std::string name = made.filename().string();
    EXPECT_EQ(name.size(), std::string("torvane-check-XXXXXX").size()) << name;
    EXPECT_TRUE(name.starts_with("torvane-check-")) << name;
    EXPECT_FALSE(name.ends_with("XXXXXX")) << name;
    struct stat status {};
    ASSERT_EQ(lstat(made.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, geteuid());
  }
  EXPECT_NE(first.path(), second.path());
}

TEST(TempFolder, IsRemovedWholeWhateverItsModesWithoutFollowingALink) {
  const test_support::TempFolder outside("torvane-outside");
  const fs::path kept = outside.path() / "kept";
  std::ofstream(kept) << "kept";
  fs::path made;
  {
    const test_support::TempFolder folder("torvane-check");
    made = folder.path();
    fs::create_directory_symlink(outside.path(), made / "a-link-to-a-folder");
    fs::create_symlink(kept, made / "a-link-to-a-file");
    for (const char* name : {"read-only", "closed", "write-only"}) {
      fs::create_directories(made / name / "inner");
      std::ofstream(made / name / "inner" / "file") << "x";
      std::ofstream(made / name / "file") << "x";
      fs::create_directory_symlink(outside.path(), made / name / "inner" / "out");
    }
    chmod((made / "read-only" / "inner").c_str(), 0555);
    chmod((made / "read-only").c_str(), 0555);
    chmod((made / "closed").c_str(), 0);
    chmod((made / "write-only").c_str(), 0300);
    chmod(made.c_str(), 0500);
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(made)));
  EXPECT_EQ(Contents(kept), "kept");
  EXPECT_EQ(ModeOf(outside.path()), 0700u);
  EXPECT_EQ(ModeOf(kept) & 0200, 0200u);
}

// Enters a mount namespace of this process's own, as root or, where root
// lacks the privilege or the user is not root, in a user namespace too.
bool EnterOwnMountNamespace() {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWNS) != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A folder mounted on one inside (a bind mount, in a mount namespace of the
// test's own) shows what lives outside: it is not gone into.
TEST(TempFolder, IsNotRemovedThroughAMountInIt) {
  const test_support::TempFolder outside("torvane-outside");
  const fs::path kept = outside.path() / "kept";
  std::ofstream(kept) << "kept";
  // Holds the folder that the mount kept from being removed.
  const test_support::TempFolder left("torvane-left");
  constexpr int kNoMount = 77;
  // Never back into the tests: a throw ends the child.
  const auto inChild = [&]() noexcept {
    if (!EnterOwnMountNamespace()) return kNoMount;
    setenv("TMPDIR", left.path().c_str(), 1);
    const test_support::TempFolder folder("torvane-check");
    const fs::path mounted = folder.path() / "mounted";
    fs::create_directory(mounted);
    return mount(outside.path().c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) == 0
               ? 0
               : kNoMount;
  };
  const pid_t child = fork();
  if (child == 0) _exit(inChild());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoMount)
    GTEST_SKIP() << "no folder can be mounted in a namespace of the test's own here";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Contents(kept), "kept");
}

}  // namespace
