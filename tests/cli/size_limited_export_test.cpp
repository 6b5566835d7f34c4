// The front end under a file-size limit (`ulimit -f`), as on a disk that fills
// up while the PDF is written: at every limit the run either fails and leaves
// no file in the workbook folder, not even a temporary or the PDF of an
// earlier run, or reports a whole PDF. A cut PDF is never reported as
// written, and a standard output cut at the limit fails the run with its
// message: the limit's signal (SIGXFSZ) does not end the run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using cli_test::ReadFile;

using SizeLimitedExport = cli_test::CliFolder;

constexpr std::uintmax_t kStep = 4096;

// Runs `command` through the shell with files limited to `bytes` and SIGXFSZ
// at its default, which ends a process at its first write past the limit
// unless it ignores the signal. The exit status, or -1 when it did not exit.
int RunLimited(const std::string& command, rlim_t bytes) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    signal(SIGXFSZ, SIG_DFL);
    execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WriteTable(const fs::path& file) {
  std::ofstream table(file);
  for (int row = 1; row <= 120; ++row)
    table << row << "," << 1000 + row << ",DL,101,1.2,LL,201,1.6,WL,301,0.5,EQ,401,1.0\n";
}

std::string Torvane(const std::string& arguments) {
  return std::string(TORVANE_EMULATOR) + " " + TORVANE_CLI_FILE + " " + arguments;
}

TEST_F(SizeLimitedExport, EndsWithNoFileOrAWholePdfAtEveryLimit) {
  WriteTable(folder / "table.csv");
  const fs::path book = folder / "book";
  const fs::path errors = folder / "errors.txt";
  // Standard error is a file, well below the smallest limit.
  const std::string command =
      Torvane("calculate --table '" + (folder / "table.csv").string() + "' --pdf --workbook-dir '" +
              book.string() + "' >/dev/null 2>'" + errors.string() + "'");
  fs::create_directories(book);
  ASSERT_EQ(RunLimited(command, RLIM_INFINITY), 0) << ReadFile(errors);
  const std::uintmax_t wholeSize = fs::file_size(book / "LC0.pdf");
  fs::rename(book / "LC0.pdf", folder / "earlier.pdf");
  int refused = 0;
  for (std::uintmax_t limit = kStep; limit < wholeSize + kStep; limit += kStep) {
    fs::remove_all(book);
    fs::create_directories(book);
    // The export deletes the PDF of an earlier run first, failed or not.
    fs::copy_file(folder / "earlier.pdf", book / "LC0.pdf");
    const int status = RunLimited(command, limit);
    const std::string words = ReadFile(errors);
    const std::vector<std::string> files = test_support::FilesIn(book);
    if (status == 1) {
      ++refused;
      EXPECT_TRUE(files.empty()) << limit << ": " << files.front();
      EXPECT_NE(words.find("LC0.pdf could not be written: File too large\n"), std::string::npos)
          << limit << words;
    } else {
      ASSERT_EQ(status, 0) << limit << ": " << words;
      ASSERT_EQ(files, std::vector<std::string>{"LC0.pdf"}) << limit;
      EXPECT_EQ(fs::file_size(book / "LC0.pdf"), wholeSize) << limit;
      EXPECT_EQ(test_support::PdfPageCount(book / "LC0.pdf"), 6) << limit;
    }
  }
  // Every limit below the PDF's size fails it; the last one takes it whole.
  EXPECT_EQ(refused, static_cast<int>((wholeSize - 1) / kStep));
}

// Standard output to a file: the file is cut at the limit, and the run says
// so on standard error (a file well below the limit) and ends with status 1.
TEST_F(SizeLimitedExport, AStandardOutputCutAtTheLimitEndsWithStatusOne) {
  WriteTable(folder / "table.csv");
  const fs::path out = folder / "out.txt";
  const fs::path errors = folder / "errors.txt";
  const std::string command = Torvane("calculate --table '" + (folder / "table.csv").string() +
                                      "' >'" + out.string() + "' 2>'" + errors.string() + "'");
  ASSERT_EQ(RunLimited(command, RLIM_INFINITY), 0) << ReadFile(errors);
  constexpr rlim_t kLimit = 2 * kStep;
  ASSERT_GT(fs::file_size(out), kLimit);
  EXPECT_EQ(RunLimited(command, kLimit), 1);
  EXPECT_EQ(fs::file_size(out), kLimit);
  const std::string words = ReadFile(errors);
  EXPECT_TRUE(words.ends_with("torvane: cannot write the standard output: File too large\n"))
      << words;
}

}  // namespace
