// A file replaced whole or not at all leaves nothing else behind: a failed
// opening, write, sync, close or rename, each named with its reason, removes
// its temporary, named (as on a file
// system without files that have no name) or not, and leaves the old file; a
// folder whose sync fails after the rename fails the replacement with the
// whole new file in place, one that cannot be synced by its nature does not; a
// folder whose path leaves no room for the temporary's takes the file; a
// temporary's name cannot be guessed, and a taken one is passed over; and a
// signal that comes while the rename is under way ends a program without a
// handler for it only once the temporary is gone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/file_calls.h"
#include "platform/files/file_replacement.h"
#include "platform/files/named_temporaries.h"
#include "support/folder_faults.h"
#include "support/host_calls.h"
#include "support/pictures.h"

namespace excel::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The words of ReplaceFile's error, or empty when it did not fail.
std::string FailureOf(const fs::path& file, const FileWriter& write) {
  try {
    ReplaceFile(file, u"Document not saved", write);
  } catch (const automation::DispatchFailure& failure) {
    return automation::Narrow(failure.description);
  }
  return "";
}

// A close that reports a lost write, as a network file system may; the
// descriptor is closed all the same.
int CloseReportsIoError(int descriptor) {
  close(descriptor);
  errno = EIO;
  return -1;
}

// Every other call is interrupted by a signal before it runs, so that each
// sync is interrupted once and then done.
int InterruptedOnce(int descriptor) {
  static int calls = 0;
  if (++calls % 2 == 1) {
    errno = EINTR;
    return -1;
  }
  return fsync(descriptor);
}

using test_support::CheckedFolderSync;
using test_support::kFileOpeningFailsWith;
using test_support::kFolderOpeningFailsWith;
using test_support::kFolderSyncChecked;
using test_support::kFolderSyncFailsWith;

class FailedReplacement : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { UseNamedTemporaries(GetParam()); }
  void TearDown() override {
    UseNamedTemporaries(false);
    UseFileCalls(nullptr);
  }
  TemporaryFolder folder;
};

TEST_P(FailedReplacement, LeavesNoTemporaryAndTheOldFileUnlessRenamed) {
  const bool named = GetParam();
  // Over a folder that holds a file, the rename fails.
  const fs::path taken = folder.path() / "taken.pdf";
  fs::create_directories(taken / "inside");
  // A folder whose file's path fits the system (4,095 bytes), but not the
  // path of a temporary beside it, whose name is longer.
  TemporaryFolder deepBase;
  const fs::path deep = test_support::NestedFolderOfLength(deepBase.path(), 4080);

  struct Case {
    const char* name;
    fs::path into;        // the folder written into
    const char* written;  // the name written there
    int writeError;       // why the writer fails; 0: it writes
    FileCalls calls;
    const char* failure;  // empty: none
    const char* left;     // in out.pdf after the replacement
  };
  const fs::path into = folder.path();
  constexpr const char* kNotDurable =
      "out.pdf was written but not made durable: its folder could not be synced to the disk";
  const Case cases[] = {
      {"write", into, "out.pdf", ENOSPC, kFolderSyncChecked,
       "out.pdf could not be written: No space left on device", "old"},
      {"no descriptor for the temporary", into, "out.pdf", 0, kFileOpeningFailsWith<EMFILE>,
       "out.pdf could not be written: Too many open files", "old"},
      {"rename", into, "taken.pdf", 0, kFolderSyncChecked,
       "taken.pdf could not be replaced: Is a directory", "old"},
      {"sync",
       into,
       "out.pdf",
       0,
       {.syncFile = &test_support::FailsWith<EIO>, .syncFolder = &CheckedFolderSync<&fsync>},
       "out.pdf could not be written: Input/output error",
       "old"},
      {"close",
       into,
       "out.pdf",
       0,
       {.closeFile = &CloseReportsIoError, .syncFolder = &CheckedFolderSync<&fsync>},
       "out.pdf could not be written: Input/output error",
       "old"},
      // The file is whole under its name; only its name may not survive.
      {"folder sync fails", into, "out.pdf", 0, kFolderSyncFailsWith<EIO>,
       " (Input/output error), so a power cut may lose the file", "new"},
      {"folder not opened", into, "out.pdf", 0, kFolderOpeningFailsWith<ENOMEM>,
       " (Cannot allocate memory), so a power cut may lose the file", "new"},
      // Folders that cannot be synced by their nature: nothing failed.
      {"folders not synced", into, "out.pdf", 0, kFolderSyncFailsWith<EINVAL>, "", "new"},
      {"folders without sync", into, "out.pdf", 0, kFolderSyncFailsWith<EBADF>, "", "new"},
      {"folder not readable", into, "out.pdf", 0, kFolderOpeningFailsWith<EACCES>, "", "new"},
      {"syncs interrupted",
       into,
       "out.pdf",
       0,
       {.syncFile = &InterruptedOnce, .syncFolder = &CheckedFolderSync<&InterruptedOnce>},
       "",
       "new"},
      {"deep folder", deep, "out.pdf", 0, kFolderSyncChecked, "", "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::WriteBytes(c.into / "out.pdf", "old");
    const std::vector<std::string> before = Listing(c.into);
    test_support::ExpectFolderSynced(c.into);
    UseFileCalls(&c.calls);
    std::vector<std::string> whileWritten;
    const std::string failure = FailureOf(c.into / c.written, [&](int descriptor) {
      whileWritten = Listing(c.into);
      if (const std::error_code failed = WriteAll(descriptor, "new")) return failed;
      return std::error_code(c.writeError, std::system_category());
    });
    UseFileCalls(nullptr);
    if (*c.failure == '\0') {
      EXPECT_EQ(failure, "");
    } else {
      EXPECT_TRUE(failure.ends_with(c.failure)) << failure;
      if (c.left == std::string("new")) {
        EXPECT_NE(failure.find(kNotDurable), std::string::npos);
      }
    }
    EXPECT_FALSE(test_support::syncedOtherThanTheFolder);
    // Where forced, the temporary had a name while it was written (when it
    // was: the folder holds out.pdf at least).
    if (named && !whileWritten.empty()) {
      EXPECT_TRUE(std::any_of(whileWritten.begin(), whileWritten.end(),
                              [](const std::string& n) { return n.ends_with(".partial"); }));
    }
    EXPECT_EQ(Listing(c.into), before);
    EXPECT_EQ(Content(c.into / "out.pdf"), c.left);
  }
}

// A removal refused as an append-only folder refuses it (EPERM).
int RemovalRefused(int, const char*, int) {
  errno = EPERM;
  return -1;
}

// A temporary that cannot be removed after the rename failed (an append-only
// folder lets a file be named, never renamed or removed) is named at the end
// of the failure, where it is left, with why.
TEST_P(FailedReplacement, NamesATemporaryThatCouldNotBeRemoved) {
  const fs::path into = folder.path();
  fs::create_directories(into / "taken.pdf/inside");
  const FileCalls calls{.removeFile = &RemovalRefused};
  UseFileCalls(&calls);
  const std::string failure =
      FailureOf(into / "taken.pdf", [](int descriptor) { return WriteAll(descriptor, "new"); });
  UseFileCalls(nullptr);
  std::vector<std::string> left = Listing(into);
  ASSERT_EQ(left.size(), 2u);
  const std::string temporary = left[0];
  EXPECT_TRUE(temporary.starts_with(".~") && temporary.ends_with(".partial")) << temporary;
  EXPECT_EQ(Content(into / temporary), "new");
  EXPECT_EQ(failure, "Document not saved: " + (into / "taken.pdf").string() +
                         " could not be replaced: Is a directory; its temporary " +
                         (into / temporary).string() +
                         " is left in the folder: it could not be removed: Operation not "
                         "permitted");
}

INSTANTIATE_TEST_SUITE_P(Temporary, FailedReplacement, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });

using TemporaryNames = ::testing::TestWithParam<bool>;

// A program without a handler for the ending signals: each comes as the
// complete temporary takes its name (the folder is watched for new names),
// inside the rename, and the rename is given up. The program ends once the
// signal is let through, and the temporary is gone by then.
TEST(SignalAtTheRename, EndsAProgramWithoutAHandlerAndLeavesNoTemporary) {
  TemporaryFolder folder;
  // Only a temporary without a name takes one inside the rename.
  const int probe = open(folder.path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (probe < 0) GTEST_SKIP() << "the file system makes no file without a name";
  close(probe);
  // The folder is watched through directory notifications (F_NOTIFY).
  const int watched = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool notifies = watched >= 0 && fcntl(watched, F_NOTIFY, DN_CREATE) == 0;
  if (watched >= 0) close(watched);
  if (!notifies) GTEST_SKIP() << "the file system gives no directory notifications";
  for (const int signal : kEndingSignals) {
    SCOPED_TRACE(strsignal(signal));
    const pid_t child = fork();
    if (child == 0) {
      ::signal(signal, SIG_DFL);
      const rlimit noCore{0, 0};  // SIGQUIT would dump one
      setrlimit(RLIMIT_CORE, &noCore);
      const int watched = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (watched < 0 || fcntl(watched, F_SETSIG, signal) != 0 ||
          fcntl(watched, F_NOTIFY, DN_CREATE) != 0)
        _exit(2);
      FailureOf(folder.path() / "out.pdf",
                [](int descriptor) { return WriteAll(descriptor, "new"); });
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_TRUE(Listing(folder.path()).empty()) << Listing(folder.path()).front();
  }
}

// A temporary's name cannot be guessed, so that no other user of a shared
// folder can make a file under it first: files under the names that a
// process's number and a count would give (".~PID-N.partial") deny nothing,
// for a named temporary or for the name an unnamed one takes before its
// rename. A child process, whose number is known, does the replacement,
// the names of its first 1,000 files taken (far more than this program's
// tests write before it).
TEST_P(TemporaryNames, CannotBeGuessed) {
  TemporaryFolder folder;
  const pid_t child = fork();
  if (child == 0) {
    UseNamedTemporaries(GetParam());
    for (int written = 1; written <= 1000; ++written)
      test_support::WriteBytes(folder.path() / (".~" + std::to_string(getpid()) + "-" +
                                                std::to_string(written) + ".partial"),
                               "another user's");
    _exit(FailureOf(
              folder.path() / "out.pdf",
              [](int descriptor) {
                return WriteAll(descriptor, "new");
              }).empty()
              ? 0
              : 1);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  EXPECT_EQ(Content(folder.path() / "out.pdf"), "new");
}

INSTANTIATE_TEST_SUITE_P(Temporary, TemporaryNames, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });

// The names a named temporary tries, the first three taken: four names, none
// like another, none holding the process's number.
TEST(TemporaryName, ATakenOneIsPassedOverForAnother) {
  TemporaryFolder folder;
  static std::vector<std::string> tried;
  tried.clear();
  constexpr FileCalls kFirstThreeTaken{.openFile = [](int in, const char* name, int flags) {
    if ((flags & O_CREAT) == 0) return OpenInFolder(in, name, flags);
    tried.emplace_back(name);
    if (tried.size() <= 3) {
      errno = EEXIST;
      return -1;
    }
    return OpenInFolder(in, name, flags);
  }};
  UseNamedTemporaries(true);
  UseFileCalls(&kFirstThreeTaken);
  const std::string failure = FailureOf(folder.path() / "out.pdf",
                                        [](int descriptor) { return WriteAll(descriptor, "new"); });
  UseFileCalls(nullptr);
  UseNamedTemporaries(false);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(Content(folder.path() / "out.pdf"), "new");
  ASSERT_EQ(tried.size(), 4u);
  std::vector<std::string> distinct = tried;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
  for (const std::string& name : tried)
    EXPECT_EQ(name.find(std::to_string(getpid())), std::string::npos) << name;
}

}  // namespace
}  // namespace excel::testing
