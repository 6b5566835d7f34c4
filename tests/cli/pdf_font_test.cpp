// The PDF's font as fontconfig gives it in a configuration of the test's own
// (a font folder with a cache of its own, and a rule where a case needs one):
// a face index that names no face of the file is a font that cannot be read;
// where fontconfig gives no font file, the PDF is drawn in cairo's built-in
// font and the run says so; and the PDF is drawn from the font file as it was
// read at start-up, whatever becomes of the file after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/swap_environment.h"
#include "cli/system_font.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using cli_test::ReadFile;

class PdfFont : public cli_test::CliFolder {
 protected:
  void SetUp() override {
    CliFolder::SetUp();
    fonts = folder / "fonts";
    font = fonts / ("sans" + system.file.extension().string());
  }

  // A font folder with a copy of the machine's sans-serif (none where
  // `withFont` is false), and fontconfig's configuration: that folder, its
  // cache, and `rules`.
  void SetUpFonts(const std::string& rules, bool withFont = true) {
    fs::remove_all(fonts);
    fs::remove_all(folder / "cache");
    fs::create_directory(fonts);
    if (withFont) fs::copy_file(system.file, font);
    std::ofstream(folder / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << fonts.string() << "</dir><cachedir>"
        << (folder / "cache").string() << "</cachedir>" << rules << "</fontconfig>\n";
  }

  // `calculate --design-code ASCE-LRFD ARGUMENTS` under that configuration,
  // `environment` put before it, its standard error into errors.txt: the exit
  // status.
  int Run(const std::string& arguments, const std::string& environment = "") {
    const std::string status = test_support::Shell(
        "cd '" + folder.string() + "' && (" + environment + " FONTCONFIG_FILE='" +
        (folder / "fonts.conf").string() + "' timeout 30 " + TORVANE_EMULATOR + " " +
        TORVANE_CLI_FILE + " calculate --design-code ASCE-LRFD " + arguments +
        " >/dev/null 2>errors.txt; echo $?)");
    return std::stoi(status);
  }

  std::string Errors() const { return ReadFile(folder / "errors.txt"); }

  // The PDF's fonts, a line each, as pdffonts lists them.
  std::vector<std::string> PdfFonts() const {
    std::vector<std::string> lines =
        cli_test::Lines(test_support::Shell("pdffonts '" + (folder / "LC0.pdf").string() + "'"));
    // Below the column names and the line of dashes.
    lines.erase(lines.begin(), lines.begin() + std::min<std::size_t>(2, lines.size()));
    return lines;
  }

  const cli_test::SystemFont system = cli_test::SystemSansSerif();
  fs::path fonts;
  fs::path font;
};

TEST_F(PdfFont, AFaceIndexThatNamesNoFaceOfTheFileIsAFontThatCannotBeRead) {
  if (system.file.empty()) GTEST_SKIP() << "fontconfig gives no sans-serif font here";
  for (const std::string index : {"-1", "-2"}) {
    SCOPED_TRACE(index);
    SetUpFonts("<match target=\"font\"><edit name=\"index\" mode=\"assign\"><int>" + index +
               "</int></edit></match>");
    std::ofstream(folder / "LC0.pdf") << "earlier";
    // Refused as any font that cannot be read, and nothing left to cairo that
    // would fail its release at exit (an abort, or a leak a sanitizer reports).
    EXPECT_EQ(Run("--pdf"), 1);
    EXPECT_EQ(Errors(), "torvane: --pdf: the font " + font.string() +
                            ", which fontconfig gives for the PDF's text, cannot be read: "
                            "fontconfig gives face index " +
                            index +
                            ", which names no face of the file; nothing was calculated and no "
                            "PDF written or deleted (without --pdf the run needs no font)\n");
    EXPECT_EQ(ReadFile(folder / "LC0.pdf"), "earlier");
  }
}

TEST_F(PdfFont, WhereFontconfigGivesNoFontFileThePdfIsInCairosBuiltInFontAndTheRunSaysSo) {
  const std::string said =
      "torvane: the PDF's text is in cairo's built-in font: fontconfig gives no font file for "
      "sans-serif (run fc-cache -f, or install a font or list its folder in fontconfig's "
      "configuration)\n";
  const struct {
    const char* setUp;
    std::string rules;
    bool withFont;
  } cases[] = {
      {"an empty font folder", "", false},
      {"a rule that deletes the file from the match",
       "<match target=\"font\"><edit name=\"file\" mode=\"delete\"/></match>", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setUp);
    if (c.withFont && system.file.empty()) continue;
    SetUpFonts(c.rules, c.withFont);
    fs::remove(folder / "LC0.pdf");
    EXPECT_EQ(Run(""), 0) << Errors();
    EXPECT_EQ(Errors().find("built-in font"), std::string::npos) << Errors();

    EXPECT_EQ(Run("--pdf"), 0) << Errors();
    const std::string errors = Errors();
    EXPECT_EQ(errors.substr(0, said.size()), said) << errors;
    EXPECT_EQ(errors.find("built-in font", said.size()), std::string::npos) << errors;
    // cairo's built-in font is a font of its own drawing: a PDF embeds it as
    // Type 3 fonts, and a font file as a TrueType, Type 1 or CID font.
    const std::vector<std::string> embedded = PdfFonts();
    EXPECT_FALSE(embedded.empty());
    for (const std::string& line : embedded)
      EXPECT_NE(line.find(" Type 3 "), std::string::npos) << line;
  }
}

// The font file is read whole at start-up, and the PDF is drawn from the
// bytes read: the file removed at the run's first look at the PDF's name,
// which comes before the workbook opens, is never looked for again.
TEST_F(PdfFont, IsDrawnFromTheFontFileAsItWasReadAtStartUp) {
  if (system.file.empty() || system.postscriptName.empty())
    GTEST_SKIP() << "fontconfig gives no sans-serif font here";
  SetUpFonts("");
  ASSERT_EQ(Run("--pdf"), 0) << Errors();  // makes fontconfig's cache
  fs::remove(folder / "LC0.pdf");
  {
    const cli_test::SwapEnvironment removal("LC0.pdf", folder / "accesses.txt", 1,
                                            folder / "nothing");
    EXPECT_EQ(Run("--pdf", "PATH_SWAP_TARGET='" + font.string() + "'"), 0) << Errors();
  }
  EXPECT_FALSE(fs::exists(font)) << "the font file was not removed during the run";
  // pdffonts names an embedded font as its subset's tag, a plus and the
  // font's PostScript name.
  const std::vector<std::string> embedded = PdfFonts();
  EXPECT_FALSE(embedded.empty());
  for (const std::string& line : embedded)
    EXPECT_NE(line.find("+" + system.postscriptName + " "), std::string::npos) << line;
}

}  // namespace
