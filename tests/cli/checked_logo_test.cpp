// The logo that was checked is the logo that prints: the front end checks
// --logo before the workbook opens, and the file may change or go before the
// output sheets take it (a build that writes it while a run goes on). The
// sheets print the bytes checked; a sheet left without the logo, for whatever
// reason, ends the run with status 1 and a message naming the logo.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_runner.h"
#include "platform/pictures/picture.h"
#include "support/files.h"
#include "support/pictures.h"
#include "tools/torvane/calculation.h"

namespace {

namespace fs = std::filesystem;

using CheckedLogo = cli_test::CliFolder;

// The images of a PDF as pdfimages lists them: one line each.
std::vector<std::string> PdfImages(const fs::path& pdf) {
  std::vector<std::string> images =
      cli_test::Lines(test_support::Shell("pdfimages -list '" + pdf.string() + "'"));
  return std::vector<std::string>(images.begin() + std::min<std::ptrdiff_t>(2, images.size()),
                                  images.end());
}

TEST_F(CheckedLogo, TheSheetsPrintTheBytesCheckedOrTheRunFailsNamingTheLogo) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& logo)> change;  // between the check and the sheets
    bool hostRefuses;  // the host's Fill.UserPicture fails on every sheet
    int status;
  };
  const std::string picture = test_support::PngPicture(32, 16);
  const Case cases[] = {
      {"swapped for its first bytes",
       [&](const fs::path& logo) { test_support::WriteBytes(logo, picture.substr(0, 60)); }, false,
       0},
      {"swapped for another picture",
       [](const fs::path& logo) { test_support::WriteBytes(logo, test_support::PngPicture(8, 8)); },
       false, 0},
      {"removed", [](const fs::path& logo) { fs::remove(logo); }, false, 1},
      {"refused by the host", [](const fs::path&) {}, true, 1},
  };
  const fs::path logo = folder / "logo.png";
  const fs::path pdf = folder / "LC0.pdf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::WriteBytes(logo, picture);
    fs::remove(pdf);
    excel::DropPictureCache();  // read from the file again, not taken from an earlier run
    const std::vector<std::string> arguments = {"--design-code", "ASCE-LRFD",   "--pdf",
                                                "--logo",        logo.string(), "--workbook-dir",
                                                folder.string()};
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const torvane_cli::CalculationInput input = torvane_cli::PrepareCalculation(views);
    c.change(logo);
    host_workbook::HostWorkbook workbook(torvane_cli::WorkbookOptions(input.options));
    if (c.hostRefuses)
      workbook.application().recorder().failMember(u"FillFormat", u"", u"UserPicture", 1004,
                                                   u"The picture file cannot be read");
    std::ostringstream out, err;
    EXPECT_EQ(torvane_cli::RunCalculation(input, workbook, out, err), c.status) << err.str();
    const int pages = test_support::PdfPageCount(pdf);
    ASSERT_GT(pages, 0);
    if (c.status == 0) {
      // The picture checked, 32 x 16 pixels, on every page.
      const std::vector<std::string> images = PdfImages(pdf);
      ASSERT_EQ(static_cast<int>(images.size()), pages) << err.str();
      for (const std::string& image : images)
        EXPECT_NE(image.find(" image      32    16 "), std::string::npos) << image;
      EXPECT_NE(err.str().find("\ntorvane: wrote " + pdf.string() + "\n"), std::string::npos);
      continue;
    }
    EXPECT_TRUE(PdfImages(pdf).empty());
    EXPECT_TRUE(err.str().ends_with("\ntorvane: the logo " + logo.string() +
                                    " is missing from Out_Sheet1: the output sheets and the PDF " +
                                    pdf.string() + " were made without it\n"))
        << err.str();
    EXPECT_EQ(err.str().find("torvane: wrote"), std::string::npos) << err.str();
  }
}

}  // namespace
