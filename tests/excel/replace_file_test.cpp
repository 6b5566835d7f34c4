// A file replaced whole or not at all leaves nothing else behind: a failed
// write, sync, close or rename removes its temporary, named (as on a file
// system without files that have no name) or not, and leaves the old file; a
// folder that cannot be synced after the rename fails the replacement with the
// whole new file in place; and a signal that comes while the rename is under
// way ends a program without a handler for it only once the temporary is gone.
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

#include "host_calls.h"
#include "platform/excel/file_calls.h"
#include "platform/excel/host_path.h"
#include "platform/excel/named_temporaries.h"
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
std::string FailureOf(const fs::path& file, const std::function<bool(int)>& write) {
  try {
    ReplaceFile(file, u"Document not saved", write);
  } catch (const automation::DispatchFailure& failure) {
    return automation::Narrow(failure.description);
  }
  return "";
}

// The disk refuses: the call fails as a failing disk makes it.
int FailsWithIoError(int) {
  errno = EIO;
  return -1;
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

constexpr FileCalls kSyncFails{&FailsWithIoError, &close, &fsync};
constexpr FileCalls kCloseFails{&fsync, &CloseReportsIoError, &fsync};
constexpr FileCalls kFolderSyncFails{&fsync, &close, &FailsWithIoError};
constexpr FileCalls kSyncsInterrupted{&InterruptedOnce, &close, &InterruptedOnce};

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
  const fs::path file = folder.path() / "out.pdf";
  // Over a folder that holds a file, the rename fails.
  const fs::path taken = folder.path() / "taken.pdf";
  fs::create_directories(taken / "inside");

  struct Case {
    const char* name;
    fs::path file;
    bool writes;
    const FileCalls* calls;  // nullptr: the system's
    const char* failure;     // empty: none
    const char* left;        // in out.pdf after the replacement
  };
  const Case cases[] = {
      {"write", file, false, nullptr, "could not be written", "old"},
      {"rename", taken, true, nullptr, "could not be replaced", "old"},
      {"sync", file, true, &kSyncFails, "could not be written", "old"},
      {"close", file, true, &kCloseFails, "could not be written", "old"},
      // The file is whole under its name; only its name may not survive.
      {"folder sync", file, true, &kFolderSyncFails,
       "out.pdf was written but may not survive a power cut", "new"},
      {"syncs interrupted", file, true, &kSyncsInterrupted, "", "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::WriteBytes(file, "old");
    UseFileCalls(c.calls);
    std::vector<std::string> whileWritten;
    const std::string failure = FailureOf(c.file, [&](int descriptor) {
      whileWritten = Listing(folder.path());
      return WriteAll(descriptor, "new") && c.writes;
    });
    UseFileCalls(nullptr);
    if (*c.failure == '\0') {
      EXPECT_EQ(failure, "");
    } else {
      EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
    // Where forced, the temporary had a name while it was written.
    if (named) {
      EXPECT_TRUE(std::any_of(whileWritten.begin(), whileWritten.end(),
                              [](const std::string& n) { return n.ends_with(".partial"); }));
    }
    EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{"out.pdf", "taken.pdf"}));
    EXPECT_EQ(Content(file), c.left);
  }
}

INSTANTIATE_TEST_SUITE_P(Temporary, FailedReplacement, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });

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

}  // namespace
}  // namespace excel::testing
