/*
 * Runs the front end as a child process through /bin/sh. The command changes into the working
 * folder, runs the program under timeout after any build-time emulator, and sends standard error
 * to a file. RunCli collects all of standard output through popen. StartCli forks the shell onto a
 * caller's descriptor, and ExitStatus reaps that pid later. CliFolder gives each test a new
 * temporary folder for its lifetime.
 */
#include "cli_runner.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace cli_test {

namespace fs = std::filesystem;

namespace {

std::string CliCommand(const std::string& arguments, const fs::path& errors,
                       const fs::path& workingFolder, int seconds) {
  // The folder and error file are wrapped in single quotes, but the arguments reach the shell as
  // written, so callers quote any argument that holds blanks.
  return "cd '" + workingFolder.string() + "' && timeout " + std::to_string(seconds) + " " +
         TORVANE_EMULATOR + " " + TORVANE_CLI_FILE + " " + arguments + " 2>'" + errors.string() +
         "'";
}

}  // namespace

Outcome RunCli(const std::string& arguments, const fs::path& errors, const fs::path& workingFolder,
               int seconds) {
  const std::string command = CliCommand(arguments, errors, workingFolder, seconds);
  // Status -1 with empty output stands for a command that popen could not start.
  Outcome outcome{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer{};
  // Reading until fread returns 0 drains the pipe before pclose waits for the shell.
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    outcome.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  // timeout's status 124 arrives as a normal exit; only a signal-ended shell gives -1.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

pid_t StartCli(const std::string& arguments, int out, const fs::path& errors,
               const fs::path& workingFolder, int seconds) {
  const std::string command = CliCommand(arguments, errors, workingFolder, seconds);
  const pid_t child = fork();
  if (child == 0) {
    // An ignored SIGPIPE would survive exec, so it is reset before the shell starts.
    signal(SIGPIPE, SIG_DFL);
    // Exit 127, as a shell does for a command it cannot run.
    if (dup2(out, STDOUT_FILENO) < 0) _exit(127);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

int ExitStatus(pid_t process) {
  int status = 0;
  // A failed fork leaves -1 here, which gives -1 without waiting.
  if (process <= 0 || waitpid(process, &status, 0) != process) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void CliFolder::SetUp() {
  own_.emplace("torvane-cli");
  folder = own_->path();
}

void CliFolder::TearDown() {
  own_.reset();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace cli_test
