// A line break in a path the user gave (the workbook folder's, the logo's) is
// the user's text: every message that repeats it shows it as an escape, so no
// line on standard error is the user's, while the library's own line ends
// still end lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/pictures.h"
#include "tools/torvane/shown_text.h"

namespace {

namespace fs = std::filesystem;
using cli_test::Lines;
using cli_test::ReadFile;
using cli_test::RunCli;

using CliLineBreaksInPaths = cli_test::CliFolder;

constexpr const char* kForged =
    "torvane: the combinations were generated but the PDF export failed";

TEST_F(CliLineBreaksInPaths, NoLineOnStandardErrorIsTheUsersText) {
  struct Case {
    const char* name;
    std::string lineBreak;
    bool exportFails;  // the PDF's name is taken by a folder: the export's error repeats the path
  };
  const Case cases[] = {
      {"LF", "\n", false},
      {"CR", "\r", false},
      {"CR LF", "\r\n", false},
      {"LF, failed", "\n", true},
      {"CR LF, failed", "\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder named to make a line of its own, the logo in it.
    const std::string name = "in" + c.lineBreak + kForged + c.lineBreak;
    fs::remove_all(folder / name);
    fs::create_directory(folder / name);
    test_support::WriteGifLogo(folder / name / "logo.gif");
    if (c.exportFails) fs::create_directory(folder / name / "LC0.pdf");
    // Quoted for the shell, which takes a line break inside quotes as it is.
    const auto run = RunCli("calculate --design-code ASCE-LRFD --pdf --workbook-dir '" + name +
                                "' --logo '" + name + "/logo.gif'",
                            folder / "errors.txt", folder);
    const std::string errors = ReadFile(folder / "errors.txt");
    EXPECT_EQ(run.status, c.exportFails ? 1 : 0) << errors;
    EXPECT_EQ(errors.find('\r'), std::string::npos) << errors;
    const std::vector<std::string> lines = Lines(errors);
    const auto forged = std::ranges::count(lines, std::string(kForged));
    EXPECT_EQ(forged, c.exportFails ? 1 : 0) << errors;
    const std::string shownFolder = torvane_cli::ShownText((folder / name).string());
    if (c.exportFails) {
      EXPECT_EQ(lines.back(), kForged) << errors;
      EXPECT_NE(errors.find("Document not saved: " + shownFolder +
                            "/LC0.pdf could not be replaced: Is a directory\n"),
                std::string::npos)
          << errors;
    } else {
      // The library's CR LF before the path is a line end; its backslash is shown doubled.
      EXPECT_NE(errors.find("saved at:\n" + shownFolder + "\\\\LC0.pdf\n"), std::string::npos)
          << errors;
      EXPECT_EQ(lines.back(), "torvane: wrote " + shownFolder + "/LC0.pdf") << errors;
      EXPECT_TRUE(fs::is_regular_file(folder / name / "LC0.pdf"));
    }
  }
}

}  // namespace
