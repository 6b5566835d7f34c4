// Where the front end's output goes: a standard output that cannot be written
// fails the run, and the PDF goes into the workbook folder as the system
// resolves it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/cli_runner.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using cli_test::Outcome;
using cli_test::ReadFile;
using cli_test::RunCli;

using CliOutput = cli_test::CliFolder;

TEST_F(CliOutput, AStandardOutputThatCannotBeWrittenEndsWithStatusOne) {
  for (const std::string command :
       {"calculate --design-code ASCE-LRFD", "list-design-codes", "--help"}) {
    const Outcome run = RunCli(command + " >/dev/full", folder / "errors.txt", folder);
    EXPECT_EQ(run.status, 1) << command;
    const std::string errors = ReadFile(folder / "errors.txt");
    EXPECT_TRUE(
        errors.ends_with("torvane: cannot write the standard output: No space left on "
                         "device\n"))
        << command << ": " << errors;
  }
}

// Without standard error the run cannot say what happened: a refusal and a
// calculation alike end with status 1.
TEST_F(CliOutput, AStandardErrorThatCannotBeWrittenEndsWithStatusOne) {
  for (const std::string command : {"calculate --bogus", "calculate --design-code ASCE-LRFD"}) {
    const std::string shown =
        test_support::Shell("cd '" + folder.string() + "' && " + TORVANE_EMULATOR + " " +
                            TORVANE_CLI_FILE + " " + command + " 2>/dev/full; echo \"status $?\"");
    EXPECT_TRUE(shown.ends_with("\nstatus 1\n") || shown == "status 1\n")
        << command << ": " << shown.substr(shown.size() > 200 ? shown.size() - 200 : 0);
  }
}

// wd/link/.. is wd/real/sub/.., that is wd/real, for realpath, cp and ls:
// not wd, as the text alone would say.
TEST_F(CliOutput, AWorkbookFolderGivenThroughALinkAndDotsIsTheOneTheSystemResolves) {
  fs::create_directories(folder / "wd" / "real" / "sub");
  fs::create_directory_symlink("real/sub", folder / "wd" / "link");
  const Outcome run = RunCli("calculate --design-code ASCE-LRFD --pdf --workbook-dir wd/link/..",
                             folder / "errors.txt", folder);
  ASSERT_EQ(run.status, 0) << ReadFile(folder / "errors.txt");
  const fs::path real = fs::canonical(folder / "wd" / "real");
  EXPECT_TRUE(fs::exists(real / "LC0.pdf"));
  EXPECT_FALSE(fs::exists(folder / "wd" / "LC0.pdf"));
  EXPECT_NE(ReadFile(folder / "errors.txt").find("\ntorvane: wrote " + (real / "LC0.pdf").string()),
            std::string::npos);
}

}  // namespace
