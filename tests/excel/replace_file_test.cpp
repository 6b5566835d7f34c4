// A file replaced whole or not at all leaves nothing else behind: a failed
// write or rename removes its temporary, named (as on a file system without
// files that have no name) or not; and a signal that comes while the rename
// is under way ends a program without a handler for it only once the
// temporary is gone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host_calls.h"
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

class FailedReplacement : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { UseNamedTemporaries(GetParam()); }
  void TearDown() override { UseNamedTemporaries(false); }
  TemporaryFolder folder;
};

TEST_P(FailedReplacement, LeavesTheOldFileAndNoTemporary) {
  const bool named = GetParam();
  const fs::path file = folder.path() / "out.pdf";
  test_support::WriteBytes(file, "old");
  // Over a folder that holds a file, the rename fails.
  const fs::path taken = folder.path() / "taken.pdf";
  fs::create_directories(taken / "inside");

  struct Case {
    const char* name;
    fs::path file;
    bool writes;
    const char* failure;
  };
  const Case cases[] = {
      {"write", file, false, "could not be written"},
      {"rename", taken, true, "could not be replaced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> whileWritten;
    const std::string failure = FailureOf(c.file, [&](int descriptor) {
      whileWritten = Listing(folder.path());
      return WriteAll(descriptor, "new") && c.writes;
    });
    EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    // Where forced, the temporary had a name while it was written.
    if (named) {
      EXPECT_TRUE(std::any_of(whileWritten.begin(), whileWritten.end(),
                              [](const std::string& n) { return n.ends_with(".partial"); }));
    }
    EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{"out.pdf", "taken.pdf"}));
    EXPECT_EQ(Content(file), "old");
  }
}

INSTANTIATE_TEST_SUITE_P(Temporary, FailedReplacement, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });

// A program without a handler for SIGTERM: the signal comes as the complete
// temporary takes its name (the folder is watched for new names), inside the
// rename, and the rename is given up. The program ends once the signal is let
// through, and the temporary is gone by then.
TEST(SignalAtTheRename, EndsAProgramWithoutAHandlerAndLeavesNoTemporary) {
  TemporaryFolder folder;
  // Only a temporary without a name takes one inside the rename.
  const int probe = open(folder.path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (probe < 0) GTEST_SKIP() << "the file system makes no file without a name";
  close(probe);
  const pid_t child = fork();
  if (child == 0) {
    const int watched = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (watched < 0 || fcntl(watched, F_SETSIG, SIGTERM) != 0 ||
        fcntl(watched, F_NOTIFY, DN_CREATE) != 0)
      _exit(2);
    FailureOf(folder.path() / "out.pdf",
              [](int descriptor) { return WriteAll(descriptor, "new"); });
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(Listing(folder.path()).empty()) << Listing(folder.path()).front();
}

}  // namespace
}  // namespace excel::testing
