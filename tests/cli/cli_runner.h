// Running the front end in tests: the program in a shell, each test in a
// folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace cli_test {

struct Outcome {
  int status;  // the exit status; -1 when the program did not exit
  std::string out;
};

// Runs `torvane ARGUMENTS` through the shell in `workingFolder`, standard error
// into `errors`; a run still going after `seconds` is ended (status 124).
Outcome RunCli(const std::string& arguments, const std::filesystem::path& errors,
               const std::filesystem::path& workingFolder = std::filesystem::current_path(),
               int seconds = 120);

// Starts `torvane ARGUMENTS` through the shell in `workingFolder` with its
// standard output on the descriptor `out`, standard error into `errors` and
// SIGPIPE at its default, as a shell starts a program; ended after `seconds`.
pid_t StartCli(const std::string& arguments, int out, const std::filesystem::path& errors,
               const std::filesystem::path& workingFolder, int seconds = 120);

// Waits for a process that StartCli started: its exit status, or -1 when it
// did not exit (a signal ended it).
int ExitStatus(pid_t process);

std::string ReadFile(const std::filesystem::path& file);

// The lines of a program's output, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// Each test in a folder of its own, made afresh under a random name.
class CliFolder : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path folder;

 private:
  std::optional<test_support::TempFolder> own_;
};

}  // namespace cli_test
