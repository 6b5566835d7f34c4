// The front end stopped by SIGINT (Ctrl-C), SIGTERM, SIGHUP (its terminal
// closed) or SIGQUIT while it writes the PDF of a 500-row table: it ends with
// the shell's status for the signal and leaves no file in the workbook folder,
// neither the PDF nor a temporary. So too where the file is written through a
// named temporary (a file system without files that have no name), forced in
// a copy of this test program that runs the front end's commands with its
// handlers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/cli_runner.h"
#include "platform/excel/file_replacement.h"
#include "platform/excel/named_temporaries.h"
#include "support/pictures.h"
#include "tools/torvane/commands.h"
#include "tools/torvane/signal_exit.h"

namespace {

namespace fs = std::filesystem;

struct Interruption {
  const char* name;
  int signal;
  int status;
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
// ignored that it was started ignoring).
void DefaultEndingSignals() {
  struct sigaction original {};
  original.sa_handler = SIG_DFL;
  sigemptyset(&original.sa_mask);
  for (const int signal : excel::kEndingSignals) sigaction(signal, &original, nullptr);
}

// Starts `command` through the shell, which becomes the program (exec).
pid_t Start(const std::string& command) {
  const pid_t child = fork();
  if (child == 0) {
    DefaultEndingSignals();
    execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// Runs `torvane ARGUMENTS` in a child of this program as the front end's main
// does, its handlers set, with every temporary a named one.
pid_t StartWithNamedTemporaries(const std::vector<std::string>& arguments) {
  const pid_t child = fork();
  if (child == 0) {
    excel::UseNamedTemporaries(true);
    DefaultEndingSignals();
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

TEST_P(InterruptedExport, LeavesNoFileInTheWorkbookFolder) {
  const Interruption& interruption = GetParam();
  const fs::path book = fs::canonical(folder) / "book";
  fs::create_directories(book);
  {
    std::ofstream table(folder / "table.csv");
    for (int row = 1; row <= 500; ++row)
      table << row << "," << 1000 + row << ",DL,101,1.2,LL,201,1.6,WL,301,0.5,EQ,401,1.0\n";
  }
  // A large logo makes the export long enough to be caught in the middle.
  test_support::WriteBytes(folder / "logo.png", test_support::PngPicture(1500, 1500));
  const pid_t child =
      interruption.namedTemporary
          ? StartWithNamedTemporaries({"calculate", "--table", (folder / "table.csv").string(),
                                       "--logo", (folder / "logo.png").string(), "--pdf",
                                       "--workbook-dir", book.string()})
          : Start(std::string(TORVANE_EMULATOR) + " " + TORVANE_CLI_FILE + " calculate --table '" +
                  (folder / "table.csv").string() + "' --logo '" + (folder / "logo.png").string() +
                  "' --pdf --workbook-dir '" + book.string() + "' >/dev/null 2>&1");
  ASSERT_GT(child, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  fs::path written;
  int status = 0;
  while (written.empty() && std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) break;  // ended before it was caught
    written = FileWrittenIn(child, book.string());
    if (written.empty()) std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  const bool caught = !written.empty();
  if (caught) kill(child, interruption.signal);
  if (caught || std::chrono::steady_clock::now() >= deadline) waitpid(child, &status, 0);
  ASSERT_TRUE(caught) << "the export was not seen running";
  if (interruption.namedTemporary) {
    EXPECT_TRUE(written.string().ends_with(".partial")) << written;
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), interruption.status);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(book)) left.push_back(entry.path().string());
  EXPECT_TRUE(left.empty()) << left.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cli, InterruptedExport,
    ::testing::Values(Interruption{"Sigint", SIGINT, 130}, Interruption{"Sigterm", SIGTERM, 143},
                      Interruption{"SigintNamedTemporary", SIGINT, 130, true},
                      Interruption{"SigtermNamedTemporary", SIGTERM, 143, true},
                      Interruption{"SighupNamedTemporary", SIGHUP, 129, true},
                      Interruption{"SigquitNamedTemporary", SIGQUIT, 131, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
