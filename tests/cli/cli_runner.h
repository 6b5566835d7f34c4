// Running the front end in tests: the program in a shell, each test in a
// folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

std::string ReadFile(const std::filesystem::path& file);

class CliFolder : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path folder;
};

}  // namespace cli_test
