// What a run of `calculate` sets up before its work: the fonts the PDF is drawn
// in, loaded first, a watch on memory that learns of every allocation that
// fails, its error passed over or not, and the libraries beside the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/memory_runs_out.h"
#include "platform/excel/pdf_export.h"
#include "runtime/operation_table.h"
#include "support/files.h"
#include "tools/torvane/commands.h"
#include "tools/torvane/memory_watch.h"

namespace {

// fontconfig's loading does not survive every lack of memory: the fonts are
// loaded before anything else, so before an input is read and refused.
TEST(RunSetUp, TheFontsAreLoadedBeforeTheInputIsRead) {
  const std::uint64_t before = excel::FontLoadCount();
  const std::vector<std::string_view> arguments = {"calculate", "--table", "/nonexistent/t.csv"};
  std::ostringstream out, err;
  EXPECT_EQ(torvane_cli::Run(arguments, out, err), 2);
  EXPECT_EQ(err.str().rfind("torvane: cannot read /nonexistent/t.csv", 0), 0u) << err.str();
  EXPECT_EQ(excel::FontLoadCount(), before + 1);
}

// An allocation whose failure its caller passes over (as the library may) is
// known to the run all the same: operator new calls the watch's new-handler
// before it throws.
TEST(RunSetUp, TheMemoryWatchLearnsOfAFailedAllocationWhoseErrorWasPassedOver) {
  const std::new_handler before = std::get_new_handler();
  {
    const torvane_cli::MemoryWatch watch;
    EXPECT_NO_THROW(watch.check());
    try {
      const cli_test::MemoryRunsOut noMemory(0);
      // operator new itself (the sanitizers' runtime serves arrays on its own,
      // and a new-expression whose object is unused may be left out).
      ::operator delete(::operator new(64));
    } catch (const std::bad_alloc&) {
      // Passed over.
    }
    EXPECT_THROW(watch.check(), std::bad_alloc);
  }
  EXPECT_EQ(std::get_new_handler(), before);
}

namespace fs = std::filesystem;
using RunSetUpFolder = cli_test::CliFolder;

// A copy of the program without the library beside it, then with the library
// but without the runtime the library loads from its own folder, then with
// files in the runtime's place that load but are not this build's runtime
// (another library, runtimes that lack an entry or whose operation table is
// missing or short): no fault of the input (exit status 1) for either
// command, named with the file and the system loader's reason or the table's
// fault.
TEST_F(RunSetUpFolder, ALibraryMissingBesideTheProgramIsNamedWithItsReason) {
  const fs::path program = folder / "torvane";
  fs::copy_file(TORVANE_CLI_FILE, program);
  const std::string library = (folder / fs::path(TORVANE_LIBRARY_FILE).filename()).string();
  const std::string runtime = (folder / "libtorvane-runtime.so").string();
  const std::string unbound = "torvane: the library could not be bound to the workbook: ";
  const auto putRuntime = [&](const char* file) {
    fs::copy_file(file, runtime, fs::copy_options::overwrite_existing);
  };
  struct Case {
    std::string step;
    std::function<void()> makeIt;
    std::string errors;
  };
  const Case cases[] = {
      {"no library", [] {},
       "torvane: cannot load " + library + ": " + library +
           ": cannot open shared object file: No such file or directory\n"},
      {"no runtime", [&] { fs::copy_file(TORVANE_LIBRARY_FILE, library); },
       unbound + "cannot load its runtime " + runtime + ": " + runtime +
           ": cannot open shared object file: No such file or directory\n"},
      {"another library as the runtime", [&] { putRuntime(TORVANE_PATH_SWAP_FILE); },
       unbound + "its runtime " + runtime + " lacks the entry GetRuntimeOperationTable: " +
           runtime + ": undefined symbol: GetRuntimeOperationTable\n"},
      {"a runtime without SetThisWorkbook",
       [&] { putRuntime(TORVANE_FOREIGN_RUNTIME_NO_SET_WORKBOOK_FILE); },
       unbound + "its runtime " + runtime + " lacks the entry SetThisWorkbook: " + runtime +
           ": undefined symbol: SetThisWorkbook\n"},
      {"a runtime without an operation table",
       [&] { putRuntime(TORVANE_FOREIGN_RUNTIME_NO_TABLE_FILE); },
       unbound + "its runtime " + runtime + " gives no operation table\n"},
      {"a runtime whose operation table is an operation short",
       [&] { putRuntime(TORVANE_FOREIGN_RUNTIME_SHORT_TABLE_FILE); },
       unbound + "its runtime " + runtime + " is not this build's: its operation table is " +
           std::to_string(sizeof(RuntimeOperationTable) - sizeof(void (*)())) +
           " bytes, this library needs " + std::to_string(sizeof(RuntimeOperationTable)) + "\n"},
  };
  for (const Case& c : cases) {
    c.makeIt();
    for (const std::string command : {"list-design-codes", "calculate --design-code ASCE-LRFD"}) {
      SCOPED_TRACE(c.step + ": " + command);
      const std::string run = "cd '" + folder.string() + "' && (" + TORVANE_EMULATOR + " '" +
                              program.string() + "' " + command + ") 2>errors.txt; echo $?";
      EXPECT_EQ(test_support::Shell(run), "1\n");
      EXPECT_EQ(cli_test::ReadFile(folder / "errors.txt"), c.errors);
    }
  }
}

}  // namespace
