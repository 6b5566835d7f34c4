// The front end's standard output on a pipe, as a parent process, an editor or
// a CI runner gives it: a non-blocking pipe read slowly gets every byte, and a
// pipe whose reader has gone fails the run only once it has run to its end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "cli/cli_runner.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using cli_test::ExitStatus;
using cli_test::ReadFile;
using cli_test::StartCli;

using CliPipes = cli_test::CliFolder;

// A pipe whose ends close when the test is done with them.
class Pipe {
 public:
  Pipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    closeReadEnd();
    closeWriteEnd();
  }
  int readEnd() const { return ends_[0]; }
  int writeEnd() const { return ends_[1]; }
  void closeReadEnd() { Close(ends_[0]); }
  void closeWriteEnd() { Close(ends_[1]); }

 private:
  static void Close(int& end) {
    if (end >= 0) ::close(end);
    end = -1;
  }

  int ends_[2];
};

// Writes a table of 500 rows whose load types take 200 characters each, and
// gives the output the front end prints for it (about 330,000 bytes, five
// times what a pipe holds).
std::string WriteLongTable(const fs::path& file) {
  const std::string dead(200, 'D'), live(200, 'L'), wind(200, 'W');
  std::ofstream table(file, std::ios::binary);
  std::string expected;
  for (int row = 1; row <= 500; ++row) {
    const std::string number = std::to_string(1000 + row);
    table << row << "," << number << "," << dead << ",101,1.2," << live << ",201,1.6," << wind
          << ",301,0.5\n";
    expected += "* LOAD COMB " + number + " (1.2 " + dead + "+1.6 " + live + "+0.5 " + wind +
                ")\n101 1.2 201 1.6 301 0.5\n";
  }
  return expected;
}

// Waits until the pipe is full or its writer has gone, so that the writer
// surely met a full pipe before anything is read.
void WaitUntilFullOrClosed(int readEnd) {
  const int capacity = ::fcntl(readEnd, F_GETPIPE_SZ);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < deadline) {
    int waiting = 0;
    pollfd closed{readEnd, 0, 0};
    if (::ioctl(readEnd, FIONREAD, &waiting) != 0 || waiting >= capacity) return;
    if (::poll(&closed, 1, 0) > 0 && (closed.revents & POLLHUP) != 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Reads to the end, 4 KiB at a time with a pause after each read.
std::string ReadSlowly(int readEnd) {
  std::string read;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(readEnd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return read;
    read.append(chunk, static_cast<std::size_t>(got));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST_F(CliPipes, ANonBlockingStandardOutputReadSlowlyGetsEveryByte) {
  const std::string expected = WriteLongTable(folder / "table.csv");
  Pipe pipe;
  ASSERT_GE(pipe.readEnd(), 0);
  ASSERT_EQ(::fcntl(pipe.writeEnd(), F_SETFL, ::fcntl(pipe.writeEnd(), F_GETFL) | O_NONBLOCK), 0);
  const pid_t child =
      StartCli("calculate --table table.csv", pipe.writeEnd(), folder / "errors.txt", folder);
  ASSERT_GT(child, 0);
  pipe.closeWriteEnd();
  WaitUntilFullOrClosed(pipe.readEnd());
  const std::string read = ReadSlowly(pipe.readEnd());
  EXPECT_EQ(ExitStatus(child), 0) << ReadFile(folder / "errors.txt");
  EXPECT_EQ(read.size(), expected.size());
  EXPECT_TRUE(read == expected) << read.substr(0, 300);
}

// `torvane calculate ... --pdf | head -1`: the run writes its PDF and closes
// the workbook, then ends with status 1 and says why on standard error.
TEST_F(CliPipes, APipeWhoseReaderHasGoneFailsTheRunAtItsEnd) {
  Pipe pipe;
  ASSERT_GE(pipe.readEnd(), 0);
  pipe.closeReadEnd();
  const pid_t child = StartCli("calculate --design-code ASCE-LRFD --pdf", pipe.writeEnd(),
                               folder / "errors.txt", folder);
  ASSERT_GT(child, 0);
  pipe.closeWriteEnd();
  const int status = ExitStatus(child);
  const std::string errors = ReadFile(folder / "errors.txt");
  EXPECT_EQ(status, 1) << errors;
  const fs::path pdf = fs::canonical(folder) / "LC0.pdf";
  EXPECT_NE(errors.find("\ntorvane: wrote " + pdf.string() + "\n"), std::string::npos) << errors;
  EXPECT_TRUE(errors.ends_with("\ntorvane: cannot write the standard output: Broken pipe\n"))
      << errors;
  EXPECT_GT(test_support::PdfPageCount(pdf), 0);
}

}  // namespace
