// The file under the PDF's name, which the library deletes before the export:
// a run whose input is that file, however its path reaches it, is refused
// before the workbook opens, and the input is left as it was; an earlier file
// that could not be deleted is named as not this run's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/cli_runner.h"
#include "support/pictures.h"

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

// A folder of mode 0555 keeps the earlier PDF (root, whom modes do not stop,
// runs the front end as nobody). The export fails, and the file left under
// the PDF's name is named as not this run's.
TEST_F(PdfTarget, AnEarlierPdfThatCouldNotBeDeletedIsNamedAsNotThisRuns) {
  const fs::path book = folder / "read-only";
  fs::create_directory(book);
  test_support::WriteBytes(book / "LC0.pdf", "an earlier run's PDF");
  fs::permissions(book, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  const std::string asNobody =
      ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const std::string command = "cd '" + folder.string() + "' && " + asNobody + "timeout 60 " +
                              TORVANE_EMULATOR + " " + TORVANE_CLI_FILE +
                              " calculate --design-code ASCE-LRFD --pdf --workbook-dir '" +
                              book.string() + "' >/dev/null 2>errors.txt";
  const int status = std::system(command.c_str());
  const std::string errors = ReadFile(folder / "errors.txt");
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << errors;
  EXPECT_NE(errors.find("torvane: the combinations were generated but the PDF export failed\n"
                        "torvane: the file under the PDF's name, " +
                        (book / "LC0.pdf").string() +
                        ", is not this run's: it was there before the run and was not deleted\n"),
            std::string::npos)
      << errors;
  EXPECT_EQ(ReadFile(book / "LC0.pdf"), "an earlier run's PDF");
  fs::permissions(book, fs::perms::owner_all);
}

}  // namespace
