#include "cli_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>

namespace cli_test {

namespace fs = std::filesystem;

Outcome RunCli(const std::string& arguments, const fs::path& errors, const fs::path& workingFolder,
               int seconds) {
  const std::string command = "cd '" + workingFolder.string() + "' && timeout " +
                              std::to_string(seconds) + " " + TORVANE_EMULATOR + " " +
                              TORVANE_CLI_FILE + " " + arguments + " 2>'" + errors.string() + "'";
  Outcome outcome{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    outcome.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void CliFolder::SetUp() {
  // One folder per test and process: builds of other checkouts run these
  // tests at the same time.
  folder = fs::temp_directory_path() /
           ("torvane-cli-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::remove_all(folder);
  fs::create_directories(folder);
}

void CliFolder::TearDown() {
  fs::remove_all(folder);
}

}  // namespace cli_test
