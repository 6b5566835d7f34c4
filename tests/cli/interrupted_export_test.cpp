// The front end stopped by SIGINT (Ctrl-C), SIGTERM, SIGHUP (its terminal
// closed) or SIGQUIT while it writes the PDF of a 500-row table: it ends by
// that signal and leaves no file in the workbook folder, neither the PDF nor a
// temporary. So too where the file is written through a named temporary (a
// file system without files that have no name), forced in a copy of this test
// program that runs the front end's commands with its handlers. Ctrl-C during
// one run of a script stops the script.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/cli_runner.h"
#include "platform/files/file_replacement.h"
#include "platform/files/named_temporaries.h"
#include "support/pictures.h"
#include "tools/torvane/commands.h"
#include "tools/torvane/signal_exit.h"

namespace {

namespace fs = std::filesystem;

struct Interruption {
  const char* name;
  int signal;
  bool namedTemporary = false;  // the front end run in process, its temporaries named
};

void PrintTo(const Interruption& interruption, std::ostream* out) {
  *out << interruption.name;
}

class InterruptedExport : public cli_test::CliFolder,
                          public ::testing::WithParamInterface<Interruption> {};

// The ending signals at their default, as a terminal's shell starts a
// program, whatever this test program was started with (a script's
// background job ignores SIGINT and SIGQUIT, and the front end keeps a signal
// ignored that it was started ignoring). No core file: SIGQUIT's default
// action dumps one where the limit allows.
void AsATerminalStartsIt() {
  struct sigaction original {};
  original.sa_handler = SIG_DFL;
  sigemptyset(&original.sa_mask);
  for (const int signal : excel::kEndingSignals) sigaction(signal, &original, nullptr);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
}

// Starts `command` through `shell`, in a process group of its own as a
// terminal's shell starts a job.
pid_t Start(const char* shell, const std::string& command) {
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    AsATerminalStartsIt();
    execl(shell, shell, "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (child > 0) setpgid(child, child);
  return child;
}

// Runs `torvane ARGUMENTS` in a child of this program as the front end's main
// does, its handlers set, with every temporary a named one.
pid_t StartWithNamedTemporaries(const std::vector<std::string>& arguments) {
  const pid_t child = fork();
  if (child == 0) {
    excel::UseNamedTemporaries(true);
    AsATerminalStartsIt();
    torvane_cli::ExitOnInterruption();
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out, err;
    _exit(torvane_cli::Run(views, out, err));
  }
  return child;
}

// The file the process has open inside `folder` (the export's file), or empty.
fs::path FileWrittenIn(pid_t process, const std::string& folder) {
  std::error_code error;
  for (fs::directory_iterator fd("/proc/" + std::to_string(process) + "/fd", error), end;
       !error && fd != end; fd.increment(error)) {
    const fs::path target = fs::read_symlink(fd->path(), error);
    if (!error && target.string().starts_with(folder + "/")) return target;
  }
  return {};
}

// The processes of process group `group`.
std::vector<pid_t> ProcessGroup(pid_t group) {
  std::vector<pid_t> members;
  std::error_code error;
  for (fs::directory_iterator entry("/proc", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t process = std::stoi(name);
    if (getpgid(process) == group) members.push_back(process);
  }
  return members;
}

// A 500-row table and a large logo in `folder`, which make an export long
// enough to be caught in the middle: the arguments of a run that exports them
// into `book`.
std::vector<std::string> LongExport(const fs::path& folder, const fs::path& book) {
  fs::create_directories(book);
  {
    std::ofstream table(folder / "table.csv");
    for (int row = 1; row <= 500; ++row)
      table << row << "," << 1000 + row << ",DL,101,1.2,LL,201,1.6,WL,301,0.5,EQ,401,1.0\n";
  }
  test_support::WriteBytes(folder / "logo.png", test_support::PngPicture(1500, 1500));
  return {"calculate",
          "--table",
          (folder / "table.csv").string(),
          "--logo",
          (folder / "logo.png").string(),
          "--pdf",
          "--workbook-dir",
          book.string()};
}

// The front end's command line for the shell, its output thrown away.
std::string ShellCommand(const std::vector<std::string>& arguments) {
  std::string command = std::string(TORVANE_EMULATOR) + " " + TORVANE_CLI_FILE;
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  return command + " >/dev/null 2>&1";
}

// Waits until one of `processes()` writes into `folder` (the export under
// way), sends `signal` to `target` (a process, or a process group as -id),
// then waits for `child` to end: its status, or nothing when the export was
// not seen before `child` ended or two minutes passed.
std::optional<int> InterruptTheExport(pid_t child,
                                      const std::function<std::vector<pid_t>()>& processes,
                                      const std::string& folder, pid_t target, int signal,
                                      fs::path* written = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) return std::nullopt;  // ended first
    for (const pid_t process : processes()) {
      const fs::path file = FileWrittenIn(process, folder);
      if (file.empty()) continue;
      if (written != nullptr) *written = file;
      kill(target, signal);
      waitpid(child, &status, 0);
      return status;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return std::nullopt;
}

TEST_P(InterruptedExport, LeavesNoFileInTheWorkbookFolder) {
  const Interruption& interruption = GetParam();
  const fs::path book = fs::canonical(folder) / "book";
  const std::vector<std::string> arguments = LongExport(folder, book);
  const pid_t child = interruption.namedTemporary
                          ? StartWithNamedTemporaries(arguments)
                          : Start("/bin/sh", "exec " + ShellCommand(arguments));
  ASSERT_GT(child, 0);
  fs::path written;
  const std::optional<int> status = InterruptTheExport(
      child, [child] { return std::vector<pid_t>{child}; }, book.string(), child,
      interruption.signal, &written);
  ASSERT_TRUE(status) << "the export was not seen running";
  if (interruption.namedTemporary) {
    EXPECT_TRUE(written.string().ends_with(".partial")) << written;
  }
  ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << WEXITSTATUS(*status);
  EXPECT_EQ(WTERMSIG(*status), interruption.signal);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(book)) left.push_back(entry.path().string());
  EXPECT_TRUE(left.empty()) << left.front();
}

INSTANTIATE_TEST_SUITE_P(Cli, InterruptedExport,
                         ::testing::Values(Interruption{"Sigint", SIGINT},
                                           Interruption{"Sigterm", SIGTERM},
                                           Interruption{"SigintNamedTemporary", SIGINT, true},
                                           Interruption{"SigtermNamedTemporary", SIGTERM, true},
                                           Interruption{"SighupNamedTemporary", SIGHUP, true},
                                           Interruption{"SigquitNamedTemporary", SIGQUIT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using InterruptedScript = cli_test::CliFolder;

// Ctrl-C sends SIGINT to the whole job: a script's bash and the front end it
// waits for. Bash stops the script only when the front end is killed by the
// signal; one that exits, whatever its status, has handled it, and bash would
// go on to the next run.
TEST_F(InterruptedScript, CtrlCDuringTheFirstOfThreeRunsStopsTheScript) {
  const fs::path book = fs::canonical(folder) / "book";
  const fs::path log = folder / "log.txt";
  const std::string script = "for run in 1 2 3; do " + ShellCommand(LongExport(folder, book)) +
                             "; echo \"run $run: $?\" >> '" + log.string() +
                             "'; done; echo end >> '" + log.string() + "'";
  const pid_t shell = Start("/bin/bash", script);
  ASSERT_GT(shell, 0);
  const auto frontEnd = [shell] {
    std::vector<pid_t> members = ProcessGroup(shell);
    std::erase(members, shell);
    return members;
  };
  const std::optional<int> status =
      InterruptTheExport(shell, frontEnd, book.string(), -shell, SIGINT);
  ASSERT_TRUE(status) << "the first run's export was not seen running";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGINT) << "the script went on";
  EXPECT_EQ(cli_test::ReadFile(log).find("run 2"), std::string::npos) << cli_test::ReadFile(log);
}

}  // namespace
