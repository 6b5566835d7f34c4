// What a run of `calculate` sets up before its work: the fonts the PDF is drawn
// in, loaded first, a watch on memory that learns of every allocation that
// fails, its error passed over or not, and the libraries beside the program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/memory_runs_out.h"
#include "platform/excel/pdf_export.h"
#include "runtime/operation_table.h"
#include "support/files.h"
#include "tools/torvane/commands.h"
#include "tools/torvane/memory_watch.h"

namespace {

// fontconfig's loading does not survive every lack of memory: a run that
// writes a PDF loads its fonts before anything else, so before an input is
// read and refused; a run without it loads none.
TEST(RunSetUp, TheFontsAreLoadedBeforeTheInputIsReadForThePdfOnly) {
  const struct {
    std::vector<std::string_view> arguments;
    std::uint64_t loads;
  } cases[] = {
      {{"calculate", "--table", "/nonexistent/t.csv", "--pdf"}, 1},
      {{"calculate", "--pdf", "--table", "/nonexistent/t.csv"}, 1},
      {{"calculate", "--table", "/nonexistent/t.csv"}, 0},
      {{"calculate", "--comment", "--pdf", "--table", "/nonexistent/t.csv"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const std::uint64_t before = excel::FontLoadCount();
    std::ostringstream out, err;
    EXPECT_EQ(torvane_cli::Run(c.arguments, out, err), 2);
    EXPECT_EQ(err.str().rfind("torvane: cannot read /nonexistent/t.csv", 0), 0u) << err.str();
    EXPECT_EQ(excel::FontLoadCount(), before + c.loads);
  }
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

// Where a file's loadable segments end in it, as binutils' readelf lists them.
std::uint64_t LoadedPartEnd(const fs::path& file) {
  const std::string end = test_support::Shell(
      "readelf -lW '" + file.string() +
      "' | while read type offset rest; do [ \"$type\" = LOAD ] && set -- $rest &&"
      " echo $((offset + $3)); done | sort -n | tail -1");
  return std::stoull(end);
}

// The library or the runtime cut short inside its loaded segments (a copy
// stopped by a full disk), or a FIFO in its place: the system loader would die
// by SIGBUS on the one and wait for ever on the other. Named with the file and
// the reason instead, with exit status 1, and within seconds.
TEST_F(RunSetUpFolder, ALibraryCutShortOrNotAFileIsNamedNeverASignalOrAHang) {
  const fs::path program = folder / "torvane";
  const fs::path library = folder / fs::path(TORVANE_LIBRARY_FILE).filename();
  const fs::path runtime = folder / "libtorvane-runtime.so";
  const std::string unbound =
      "torvane: the library could not be bound to the workbook: cannot load its runtime " +
      runtime.string() + ": ";
  const std::string unloaded = "torvane: cannot load " + library.string() + ": ";
  const auto cutShort = [](const char* original, std::uint64_t size) {
    return "cut short: its loaded part ends at byte " + std::to_string(LoadedPartEnd(original)) +
           ", the file has " + std::to_string(size) + "\n";
  };
  struct Case {
    std::string step;
    fs::path damaged;
    std::uint64_t cutTo;  // 0: a FIFO in its place
    std::string errors;
  };
  const Case cases[] = {
      {"the runtime cut to 4,096 bytes", runtime, 4096,
       unbound + cutShort(TORVANE_RUNTIME_FILE, 4096)},
      {"the runtime cut to 65,536 bytes", runtime, 65536,
       unbound + cutShort(TORVANE_RUNTIME_FILE, 65536)},
      {"the library cut to 65,536 bytes", library, 65536,
       unloaded + cutShort(TORVANE_LIBRARY_FILE, 65536)},
      {"a FIFO as the runtime", runtime, 0, unbound + "not a regular file\n"},
      {"a FIFO as the library", library, 0, unloaded + "not a regular file\n"},
  };
  const std::pair<const char*, fs::path> whole[] = {{TORVANE_CLI_FILE, program},
                                                    {TORVANE_LIBRARY_FILE, library},
                                                    {TORVANE_RUNTIME_FILE, runtime}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    for (const auto& [from, to] : whole)
      fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    if (c.cutTo > 0) {
      ASSERT_LT(c.cutTo, LoadedPartEnd(c.damaged));
      fs::resize_file(c.damaged, c.cutTo);
    } else {
      fs::remove(c.damaged);
      ASSERT_EQ(mkfifo(c.damaged.c_str(), 0600), 0);
    }
    const std::string run = "cd '" + folder.string() + "' && (timeout 30 " + TORVANE_EMULATOR +
                            " ./torvane calculate --design-code ASCE-LRFD) 2>errors.txt; echo $?";
    EXPECT_EQ(test_support::Shell(run), "1\n");
    EXPECT_EQ(cli_test::ReadFile(folder / "errors.txt"), c.errors);
    fs::remove(c.damaged);
  }
}

}  // namespace
