// The file under the PDF's name, which the library deletes before the export:
// a run whose input, standard output or standard error is that file, however
// its path reaches it, is refused before the workbook opens, and the input is
// left as it was; an earlier file that could not be deleted is named as not
// this run's, and only such a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_runner.h"
#include "platform/files/file_calls.h"
#include "support/files.h"
#include "support/folder_faults.h"
#include "support/pictures.h"
#include "tools/torvane/commands.h"

namespace {

namespace fs = std::filesystem;
using cli_test::ReadFile;
using cli_test::RunCli;

using PdfTarget = cli_test::CliFolder;

TEST_F(PdfTarget, AnInputThatIsThePdfsFileIsRefusedAndKept) {
  struct Case {
    const char* name;
    const char* input;      // the file written, in the run's folder
    const char* content;    // "logo", "table" or "project"
    std::string arguments;  // after "calculate --pdf"
    std::string message;    // after "torvane: "; empty: the run writes the PDF
  };
  const std::string sameFile = " is the file the PDF ";
  const Case cases[] = {
      {"the logo at the PDF's path", "lp/LC0.pdf", "logo",
       "--design-code ASCE-LRFD --workbook-dir lp --logo lp/LC0.pdf", "--logo lp/LC0.pdf"},
      {"the logo through ..", "lp/LC0.pdf", "logo",
       "--design-code ASCE-LRFD --workbook-dir lp --logo lp/../lp/LC0.pdf",
       "--logo lp/../lp/LC0.pdf"},
      {"the logo through a link to it", "lp/LC0.pdf", "logo",
       "--design-code ASCE-LRFD --workbook-dir lp --logo to-pdf.png", "--logo to-pdf.png"},
      {"the workbook folder through a link", "lp/LC0.pdf", "logo",
       "--design-code ASCE-LRFD --workbook-dir to-lp --logo lp/LC0.pdf", "--logo lp/LC0.pdf"},
      {"the logo's other name", "lp/LC0.pdf", "logo",
       "--design-code ASCE-LRFD --workbook-dir lp --logo hard-link.png", "--logo hard-link.png"},
      {"the table", "lp/LC0.pdf", "table", "--workbook-dir lp --table lp/LC0.pdf",
       "--table lp/LC0.pdf"},
      {"the project file, named after its designation", "lp/P1.pdf", "project",
       "--design-code ASCE-LRFD --workbook-dir lp --project lp/P1.pdf", "--project lp/P1.pdf"},
      {"the project file under another name", "lp/LC0.pdf", "project",
       "--design-code ASCE-LRFD --workbook-dir lp --project lp/LC0.pdf", ""},
  };
  const std::string contents[][2] = {
      {"logo", test_support::PngPicture(8, 8)},
      {"table", "1,2001,DL,101,1.4\n"},
      {"project", "member-designation = P1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder / "lp");
    fs::create_directory(folder / "lp");
    std::string content;
    for (const auto& [name, bytes] : contents)
      if (name == c.content) content = bytes;
    test_support::WriteBytes(folder / c.input, content);
    fs::remove(folder / "to-pdf.png");
    fs::remove(folder / "to-lp");
    fs::remove(folder / "hard-link.png");
    fs::create_symlink("lp/LC0.pdf", folder / "to-pdf.png");
    fs::create_directory_symlink("lp", folder / "to-lp");
    fs::create_hard_link(folder / c.input, folder / "hard-link.png");
    const auto run = RunCli("calculate --pdf " + c.arguments, folder / "errors.txt", folder, 60);
    const std::string errors = ReadFile(folder / "errors.txt");
    EXPECT_EQ(ReadFile(folder / c.input), content);
    if (c.message.empty()) {
      EXPECT_EQ(run.status, 0) << errors;
      EXPECT_TRUE(fs::exists(folder / "lp/P1.pdf")) << errors;
      continue;
    }
    EXPECT_EQ(run.status, 2) << errors;
    // The logo is named by its full path, which the host gets.
    std::string named = c.message;
    if (named.starts_with("--logo "))
      named = "--logo " + (folder / named.substr(std::string("--logo ").size())).string();
    const std::string pdf = (fs::canonical(folder / "lp") / fs::path(c.input).filename()).string();
    EXPECT_EQ(errors, "torvane: " + named + sameFile + pdf +
                          " would replace: the export deletes it first. Give the PDF another "
                          "place (--workbook-dir) or name (the member designation)\n");
    EXPECT_TRUE(run.out.empty());
  }
}

// The shell words that run `command` in `folder`, the folder `book` read-only
// for it; nothing where this system has no way to make it so. Modes stop a
// user other than root. Root, whom they do not stop, gets the folder as a
// read-only bind mount in a mount namespace of its own (unshare), which ends
// with the command. The program is never run as another user, who might not
// reach the build tree: the folders above a clone may be closed to all but
// their owner.
std::optional<std::string> WithFolderReadOnly(const fs::path& folder, const fs::path& book,
                                              const std::string& command) {
  const std::string cd = "cd '" + folder.string() + "' && ";
  if (::geteuid() != 0) {
    fs::permissions(book, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    return cd + command;
  }
  const std::string mount = "mount --bind '" + book.string() + "' '" + book.string() +
                            "' && mount -o remount,bind,ro '" + book.string() + "'";
  test_support::WriteBytes(folder / "read-only.sh", mount + " && " + cd + command + "\n");
  // Without the privilege to mount (a container), a namespace of the user's own gives it.
  for (const std::string unshare : {"unshare -m", "unshare -Urm"}) {
    if (std::system((unshare + " sh -c \"" + mount + "\" 2>/dev/null").c_str()) == 0)
      return unshare + " sh '" + (folder / "read-only.sh").string() + "'";
  }
  return std::nullopt;
}

// A folder that is read-only for the program keeps the earlier PDF. The
// export fails, and the file left under the PDF's name is named as not this
// run's.
TEST_F(PdfTarget, AnEarlierPdfThatCouldNotBeDeletedIsNamedAsNotThisRuns) {
  const fs::path book = folder / "read-only";
  fs::create_directory(book);
  test_support::WriteBytes(book / "LC0.pdf", "an earlier run's PDF");
  const std::optional<std::string> command =
      WithFolderReadOnly(folder, book,
                         "timeout 60 " + std::string(TORVANE_EMULATOR) + " " + TORVANE_CLI_FILE +
                             " calculate --design-code ASCE-LRFD --pdf --workbook-dir '" +
                             book.string() + "' >/dev/null 2>errors.txt");
  if (!command)
    GTEST_SKIP() << "root, whom modes do not stop, cannot mount a folder read-only here";
  const int status = std::system(command->c_str());
  fs::permissions(book, fs::perms::owner_all);
  const std::string errors = ReadFile(folder / "errors.txt");
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << errors;
  EXPECT_NE(errors.find("torvane: the combinations were generated but the PDF export failed\n"
                        "torvane: the file under the PDF's name, " +
                        (book / "LC0.pdf").string() +
                        ", is not this run's: it was there before the run and was not deleted\n"),
            std::string::npos)
      << errors;
  EXPECT_EQ(ReadFile(book / "LC0.pdf"), "an earlier run's PDF");
}

// Standard output or standard error sent to the PDF's path (`> LC0.pdf`), by
// whatever name, is the file the export deletes: what the run wrote there
// would be lost. The run is refused before it writes anything, naming it.
TEST_F(PdfTarget, AStandardOutputOrErrorThatIsThePdfsFileIsRefused) {
  struct Case {
    const char* name;
    const char* redirections;
    const char* stream;
    const char* errors;   // the file that gets standard error
    const char* earlier;  // what the earlier PDF holds after the run
  };
  const Case cases[] = {
      {"standard output", "> so/LC0.pdf 2> errors.txt", "the standard output", "errors.txt", ""},
      {"standard output, appended under another name", ">> other-name.txt 2> errors.txt",
       "the standard output", "errors.txt", "an earlier run's PDF"},
      {"standard error", "> out.txt 2> so/LC0.pdf", "the standard error", "so/LC0.pdf", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder / "so");
    fs::create_directory(folder / "so");
    test_support::WriteBytes(folder / "so/LC0.pdf", "an earlier run's PDF");
    fs::remove(folder / "other-name.txt");
    fs::create_hard_link(folder / "so/LC0.pdf", folder / "other-name.txt");
    const std::string command =
        "cd '" + folder.string() + "' && timeout 60 " + TORVANE_EMULATOR + " " + TORVANE_CLI_FILE +
        " calculate --design-code ASCE-LRFD --pdf --workbook-dir so " + c.redirections;
    const int status = std::system(command.c_str());
    std::string errors = ReadFile(folder / c.errors);
    // A run that went on wrote its PDF there: its start says enough.
    if (errors.size() > 400) errors = errors.substr(0, 400) + "...";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << errors;
    EXPECT_EQ(errors, "torvane: " + std::string(c.stream) + " is the file the PDF " +
                          (fs::canonical(folder / "so") / "LC0.pdf").string() +
                          " would replace: the export deletes it first. Give the PDF another "
                          "place (--workbook-dir) or name (the member designation)\n");
    if (c.earlier != nullptr) {
      EXPECT_EQ(ReadFile(folder / "so/LC0.pdf").substr(0, 400), c.earlier);
    }
  }
}

// Two fresh tmpfs mounts number their files alike: a logo on one has the
// inode number of the earlier PDF on the other. It is another file, on
// another device, and the run writes the PDF.
TEST_F(PdfTarget, ALogoWithThePdfsInodeNumberOnAnotherDeviceIsAnotherFile) {
  if (std::system("unshare -Urm true 2>/dev/null") != 0)
    GTEST_SKIP() << "user namespaces are off here: no tmpfs can be mounted";
  fs::create_directory(folder / "pdfs");
  fs::create_directory(folder / "logos");
  test_support::WriteBytes(folder / "logo.png", test_support::PngPicture(8, 8));
  constexpr int kNumberedApart = 77;
  test_support::WriteBytes(
      folder / "two-mounts.sh",
      "set -e\n"
      "mount -t tmpfs none pdfs\n"
      "mount -t tmpfs none logos\n"
      "echo \"an earlier run's PDF\" > pdfs/LC0.pdf\n"
      "cp logo.png logos/logo.png\n"
      "[ \"$(stat -c %i pdfs/LC0.pdf)\" = \"$(stat -c %i logos/logo.png)\" ] || exit " +
          std::to_string(kNumberedApart) + "\nexec timeout 60 " + TORVANE_EMULATOR + " " +
          TORVANE_CLI_FILE +
          " calculate --design-code ASCE-LRFD --pdf --workbook-dir pdfs --logo logos/logo.png"
          " >/dev/null 2>errors.txt\n");
  const int status =
      std::system(("cd '" + folder.string() + "' && unshare -Urm sh two-mounts.sh").c_str());
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (exitStatus == kNumberedApart)
    GTEST_SKIP() << "this system's tmpfs numbers the files of two mounts apart";
  const std::string errors = ReadFile(folder / "errors.txt");
  EXPECT_EQ(exitStatus, 0) << errors;
  EXPECT_NE(errors.find("torvane: wrote " + (fs::canonical(folder) / "pdfs/LC0.pdf").string()),
            std::string::npos)
      << errors;
}

// The library deletes the earlier PDF and puts this run's in its place; then
// the folder's sync fails, and the export with it. The file under the PDF's
// name is this run's, and is not named as another's: not where the file
// system would give the new file the number that the delete freed (ext4
// does, as a rule: the front end holds the earlier file open meanwhile, so
// that its number stays its own), nor where the earlier file lives on under
// another name (a second hard link). The front end runs in a child of this
// program, the folder's sync faked there.
TEST_F(PdfTarget, ThisRunsPdfLeftByAFailedFolderSyncIsNotNamedAsAnothers) {
  const fs::path book = folder / "book";
  const fs::path pdf = book / "LC0.pdf";
  fs::create_directory(book);
  const struct {
    const char* name;
    bool secondLink;
  } cases[] = {{"the earlier PDF deleted", false},
               {"the earlier PDF kept under another name", true}};
  // A number freed may go to another file first: a few runs each.
  constexpr int kRuns = 3;
  for (const auto& c : cases) {
    for (int run = 1; run <= kRuns; ++run) {
      SCOPED_TRACE(std::string(c.name) + ", run " + std::to_string(run));
      fs::remove(pdf);
      fs::remove(folder / "second-link.pdf");
      test_support::WriteBytes(pdf, "an earlier run's PDF");
      if (c.secondLink) fs::create_hard_link(pdf, folder / "second-link.pdf");
      test_support::ExpectFolderSynced(book);
      const pid_t child = fork();
      if (child == 0) {
        excel::UseFileCalls(&test_support::kFolderSyncFailsWith<EIO>);
        const std::string bookPath = book.string();
        const std::vector<std::string_view> arguments{"calculate", "--design-code",  "ASCE-LRFD",
                                                      "--pdf",     "--workbook-dir", bookPath};
        std::ostringstream out, err;
        const int status = torvane_cli::Run(arguments, out, err);
        std::ofstream(folder / "errors.txt") << err.str();
        _exit(status);
      }
      ASSERT_GT(child, 0);
      EXPECT_EQ(cli_test::ExitStatus(child), 1);
      const std::string errors = ReadFile(folder / "errors.txt");
      EXPECT_NE(errors.find("torvane: the combinations were generated but the PDF export failed\n"),
                std::string::npos)
          << errors;
      EXPECT_EQ(errors.find("is not this run's"), std::string::npos) << errors;
      EXPECT_EQ(test_support::PdfPageCount(pdf), 2);
      if (c.secondLink) {
        EXPECT_EQ(ReadFile(folder / "second-link.pdf"), "an earlier run's PDF");
      }
    }
  }
}

}  // namespace
