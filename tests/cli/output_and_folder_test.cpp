// Where the front end's output goes: a standard output that cannot be written
// fails the run, and the PDF goes into the workbook folder as the system
// resolves it, which is synced once the PDF has its name, a fault of that sync
// failing the run; a workbook folder whose full path the system cannot take is
// refused naming what gave it. A standard descriptor closed at the start is
// opened on /dev/null, and a current folder that was deleted fails only a run
// whose workbook folder it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_runner.h"
#include "platform/files/file_calls.h"
#include "support/files.h"
#include "support/folder_faults.h"
#include "tools/torvane/commands.h"
#include "tools/torvane/standard_descriptors.h"

namespace {

namespace fs = std::filesystem;
using cli_test::Outcome;
using cli_test::ReadFile;
using cli_test::RunCli;

using CliOutput = cli_test::CliFolder;

// A cancelled run says its combinations are on standard output only where
// they were written there.
TEST_F(CliOutput, AStandardOutputThatCannotBeWrittenEndsWithStatusOne) {
  const std::string full = "torvane: cannot write the standard output: No space left on device\n";
  const std::string cancelledUnwritten =
      "torvane: cancelled at the final message: the combinations were generated but could not "
      "be written to standard output, and nothing after them was done (no logo on the output "
      "sheets, no PDF)\ntorvane: cannot write the standard output: ";
  struct Case {
    std::string command;
    std::string redirection;
    std::string errorsEnd;
  };
  const Case cases[] = {
      {"calculate --design-code ASCE-LRFD", ">/dev/full", full},
      {"list-design-codes", ">/dev/full", full},
      {"--help", ">/dev/full", full},
      {"calculate --design-code ASCE-LRFD --cancel", ">/dev/full",
       cancelledUnwritten + "No space left on device\n"},
      {"calculate --design-code ASCE-LRFD --cancel", ">&-",
       cancelledUnwritten + "Bad file descriptor\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " " + c.redirection);
    const Outcome run = RunCli(c.command + " " + c.redirection, folder / "errors.txt", folder);
    EXPECT_EQ(run.status, 1);
    const std::string errors = ReadFile(folder / "errors.txt");
    EXPECT_TRUE(errors.ends_with(c.errorsEnd)) << errors;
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

// The PDF goes into the workbook folder, which is synced once the PDF has its
// name. When that sync fails, a power cut may take the name, so the PDF is
// not reported as written; a folder that cannot be synced by its nature fails
// nothing, nor does one whose path leaves no room for the temporary's. A PDF
// that cannot be opened (no descriptor left) is not written, and the message
// says why. The front end runs in a child of this program, the folder's calls
// faked there.
TEST_F(CliOutput, AWorkbookFolderFailsThePdfOnlyWhenItsSyncFails) {
  struct Case {
    const char* name;
    fs::path book;
    excel::FileCalls calls;
    int status;
    bool left;                 // a PDF under its name
    const char* failure = "";  // after the PDF's path
  };
  const fs::path deep = test_support::NestedFolderOfLength(folder / "deep", 4080);
  const Case cases[] = {
      {"sync fails", folder, test_support::kFolderSyncFailsWith<EIO>, 1, true,
       " was written but not made durable: its folder could not be synced to the disk "
       "(Input/output error), so a power cut may lose the file\n"},
      {"no descriptor for the PDF", folder, test_support::kFileOpeningFailsWith<EMFILE>, 1, false,
       " could not be written: Too many open files\n"},
      {"folders not synced", folder, test_support::kFolderSyncFailsWith<EINVAL>, 0, true},
      {"folders without sync", folder, test_support::kFolderSyncFailsWith<EBADF>, 0, true},
      {"folder not readable", folder, test_support::kFolderOpeningFailsWith<EACCES>, 0, true},
      {"deep folder", deep, test_support::kFolderSyncChecked, 0, true},
  };
  const fs::path errors = folder / "errors.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path pdf = c.book / "LC0.pdf";
    fs::remove(pdf);
    test_support::ExpectFolderSynced(c.book);
    const pid_t child = fork();
    if (child == 0) {
      excel::UseFileCalls(&c.calls);
      const std::string book = c.book.string();
      const std::vector<std::string_view> arguments{"calculate", "--design-code",  "ASCE-LRFD",
                                                    "--pdf",     "--workbook-dir", book};
      std::ostringstream out, err;
      const int status = torvane_cli::Run(arguments, out, err);
      std::ofstream(errors) << err.str()
                            << (test_support::syncedOtherThanTheFolder
                                    ? "synced another descriptor than the workbook folder's\n"
                                    : "");
      _exit(status);
    }
    ASSERT_GT(child, 0);
    EXPECT_EQ(cli_test::ExitStatus(child), c.status);
    const std::string words = ReadFile(errors);
    EXPECT_EQ(words.find("synced another descriptor"), std::string::npos) << words;
    EXPECT_EQ(fs::exists(pdf), c.left);
    if (c.left) {
      EXPECT_EQ(test_support::PdfPageCount(pdf), 2);
    }
    if (c.status == 0) {
      EXPECT_NE(words.find("torvane: wrote " + pdf.string() + "\n"), std::string::npos) << words;
      continue;
    }
    EXPECT_NE(words.find(pdf.string() + c.failure), std::string::npos) << words;
    EXPECT_NE(words.find("torvane: the combinations were generated but the PDF export failed"),
              std::string::npos)
        << words;
    EXPECT_EQ(words.find("torvane: wrote"), std::string::npos) << words;
  }
}

// A folder nested past the longest path the system takes (PATH_MAX, 4,096
// bytes): a run works in it through relative paths, but the host gets full
// paths, so what would need one there is refused naming what gave it.
TEST_F(CliOutput, AFullPathTooLongForTheSystemIsRefusedNamingWhatGaveIt) {
  const std::string name(200, 'd');
  // Removed level by level, as no full path reaches its depths.
  struct RemovedAtTheEnd {
    fs::path top;
    ~RemovedAtTheEnd() { test_support::Shell("rm -rf '" + top.string() + "'"); }
  } removed{folder / name};
  // Down step by step, and by the folder itself (-P): the shell's own record of
  // the path it took would pass the limit too.
  std::string intoDeep = "cd '" + folder.string() + "'";
  for (int i = 0; i < 25; ++i) intoDeep += " && { mkdir -p " + name + " && cd -P " + name + "; }";
  test_support::WriteLogo(folder / "logo.png");
  ASSERT_EQ(test_support::Shell(intoDeep + " && cp '" + (folder / "logo.png").string() +
                                "' . && echo copied"),
            "copied\n");
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"--design-code ASCE-LRFD",
       "the current folder (the workbook folder without --workbook-dir): its full path is too "
       "long for the system"},
      {"--workbook-dir . --design-code ASCE-LRFD",
       "--workbook-dir .: its full path is too long for the system"},
      {"--workbook-dir '" + folder.string() + "' --logo logo.png --design-code ASCE-LRFD",
       "--logo logo.png: its full path is too long for the system"},
  };
  const fs::path errors = folder / "errors.txt";
  for (const Case& c : cases) {
    const std::string shown = test_support::Shell(
        intoDeep + " && " + TORVANE_EMULATOR + " " + TORVANE_CLI_FILE + " calculate " +
        c.arguments + " 2>'" + errors.string() + "'; echo \"status $?\"");
    EXPECT_EQ(shown, "status 2\n") << c.arguments;
    EXPECT_EQ(ReadFile(errors), "torvane: " + c.message + "\n") << c.arguments;
  }
  EXPECT_FALSE(fs::exists(folder / "LC0.pdf"));
}

// A standard descriptor closed when the run starts (`>&-`) is opened on
// /dev/null for reading: no file of the run takes its number, and a write to
// it fails as to a closed one, so lost output still fails the run.
TEST_F(CliOutput, ClosedStandardDescriptorsTakeNoFileOfTheRunAndLostOutputFailsIt) {
  struct Case {
    const char* name;
    const char* redirections;
    bool errorsSeen;  // standard error goes to errors.txt
  };
  const Case cases[] = {
      {"standard output closed", ">&- 2>errors.txt", true},
      {"all three closed", "<&- >&- 2>&-", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder / "book");
    fs::remove(folder / "errors.txt");
    fs::create_directory(folder / "book");
    const std::string shown = test_support::Shell(
        "cd '" + folder.string() + "' && " + TORVANE_EMULATOR + " " + TORVANE_CLI_FILE +
        " calculate --design-code ASCE-LRFD --pdf --workbook-dir book " + c.redirections +
        "; echo \"status $?\"");
    const std::string errors = ReadFile(folder / "errors.txt");
    EXPECT_EQ(shown, "status 1\n") << errors;
    EXPECT_EQ(test_support::PdfPageCount(folder / "book/LC0.pdf"), 2);
    if (c.errorsSeen) {
      EXPECT_TRUE(errors.ends_with("torvane: wrote " +
                                   (fs::canonical(folder / "book") / "LC0.pdf").string() +
                                   "\ntorvane: cannot write the standard output: Bad file "
                                   "descriptor\n"))
          << errors;
    }
  }
}

// In a child whose standard descriptors in `closed` were closed: each of 0, 1
// and 2 is open afterwards, each that was closed on /dev/null for reading
// only, and the next file opened takes the number it took before they were
// closed. The child's exit status is the number of faults found; a step that
// could not be taken is 100.
int FaultsAfterOpeningClosedDescriptors(const std::vector<int>& closed) {
  const pid_t child = fork();
  if (child == 0) {
    struct stat null {};
    if (::stat("/dev/null", &null) != 0) _exit(100);
    // Whatever the test was started with, the child starts with all three open.
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
      if (::fcntl(descriptor, F_GETFD) < 0 && ::open("/dev/null", O_RDONLY) != descriptor)
        _exit(100);
    const int next = ::open("/dev/null", O_RDONLY);
    if (next < 0 || ::close(next) != 0) _exit(100);
    for (const int descriptor : closed) ::close(descriptor);
    if (!torvane_cli::OpenClosedStandardDescriptors()) _exit(100);
    int faults = 0;
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
      struct stat opened {};
      if (::fstat(descriptor, &opened) != 0) {
        ++faults;
        continue;
      }
      if (std::ranges::find(closed, descriptor) == closed.end()) continue;
      if (opened.st_rdev != null.st_rdev || !S_ISCHR(opened.st_mode)) ++faults;
      if ((::fcntl(descriptor, F_GETFL) & O_ACCMODE) != O_RDONLY) ++faults;
    }
    if (::open("/dev/null", O_RDONLY) != next) ++faults;
    _exit(faults);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 100;
  return WEXITSTATUS(status);
}

TEST(StandardDescriptors, EachClosedOneIsOpenedOnDevNullForReading) {
  const std::vector<std::vector<int>> cases = {{STDIN_FILENO},
                                               {STDOUT_FILENO},
                                               {STDERR_FILENO},
                                               {STDOUT_FILENO, STDERR_FILENO},
                                               {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}};
  for (const auto& closed : cases) {
    std::string named;
    for (const int descriptor : closed) named += std::to_string(descriptor) + " ";
    EXPECT_EQ(FaultsAfterOpeningClosedDescriptors(closed), 0) << "closed: " << named;
  }
}

// The program opens a closed standard output on /dev/null before anything
// else, so that no file it opens (an input, the PDF being written) takes
// descriptor 1, where the combinations meant for the stream would be written.
// A preloaded library logs each file opened on a standard descriptor.
TEST_F(CliOutput, WithStandardOutputClosedNoFileTheProgramOpensTakesItsPlace) {
  const std::string examples = std::string(TORVANE_SOURCE_DIR) + "/examples/";
  const std::string preload = TORVANE_DESCRIPTOR_WATCH_FILE;
  const bool emulated = !std::string(TORVANE_EMULATOR).empty();
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string environment =
      "DESCRIPTOR_WATCH_LOG='" + (folder / "opened.txt").string() + "' ASAN_OPTIONS='" +
      (asan ? asan : "") + ":verify_asan_link_order=0' " +
      (emulated ? "QEMU_SET_ENV='LD_PRELOAD=" + preload + "' " : "LD_PRELOAD='" + preload + "' ");
  const std::string shown = test_support::Shell(
      "cd '" + folder.string() + "' && " + environment + TORVANE_EMULATOR + " " + TORVANE_CLI_FILE +
      " calculate --project " + examples + "project.txt --table " + examples +
      "load_cases.csv --logo " + examples + "logo.png --pdf >&- 2>errors.txt; echo \"status $?\"");
  const std::string errors = ReadFile(folder / "errors.txt");
  EXPECT_EQ(shown, "status 1\n") << errors;
  EXPECT_TRUE(
      errors.ends_with("\ntorvane: cannot write the standard output: Bad file descriptor\n"))
      << errors;
  EXPECT_EQ(test_support::PdfPageCount(folder / "PR2-COL.pdf"), 2);
  EXPECT_EQ(ReadFile(folder / "opened.txt"), "/dev/null -> 1\n");
}

// A current folder that was deleted is needed only as the workbook folder:
// the list of design codes and a calculation given its workbook folder run
// without it; a calculation without --workbook-dir is refused, naming it.
TEST_F(CliOutput, ADeletedCurrentFolderFailsOnlyARunWhoseWorkbookFolderItIs) {
  const fs::path book = fs::canonical(folder) / "book";
  fs::create_directory(book);
  const Outcome listed = RunCli("list-design-codes", folder / "errors.txt", folder);
  ASSERT_EQ(listed.status, 0);
  struct Case {
    std::string arguments;
    int status;
    std::string out;     // the start of standard output
    std::string errors;  // the end of standard error
  };
  const Case cases[] = {
      {"list-design-codes", 0, listed.out, ""},
      {"calculate --design-code ASCE-LRFD --pdf --workbook-dir '" + book.string() + "'", 0,
       "* LOAD COMB 2001 (1.4 DL)\n101 1.4\n",
       "torvane: wrote " + (book / "LC0.pdf").string() + "\n"},
      {"calculate --design-code ASCE-LRFD --pdf", 2, "",
       "torvane: the current folder (the workbook folder without --workbook-dir): No such file "
       "or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    fs::remove(book / "LC0.pdf");
    const std::string shown = test_support::Shell(
        "cd '" + folder.string() + "' && mkdir gone && cd gone && rmdir ../gone && " +
        TORVANE_EMULATOR + " " + TORVANE_CLI_FILE + " " + c.arguments + " >'" +
        (folder / "out.txt").string() + "' 2>'" + (folder / "errors.txt").string() +
        "'; echo \"status $?\"");
    const std::string errors = ReadFile(folder / "errors.txt");
    EXPECT_EQ(shown, "status " + std::to_string(c.status) + "\n") << errors;
    EXPECT_TRUE(ReadFile(folder / "out.txt").starts_with(c.out));
    EXPECT_TRUE(errors.ends_with(c.errors)) << errors;
    EXPECT_EQ(fs::exists(book / "LC0.pdf"), c.status == 0 && c.arguments != "list-design-codes");
  }
}

}  // namespace
