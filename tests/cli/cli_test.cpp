// The command-line front end, end to end: a shipped table, a built-in sample
// set with its PDF, the project information and the logo, and its help.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/files.h"
#include "support/pictures.h"

namespace {

namespace fs = std::filesystem;
using cli_test::Outcome;
using cli_test::ReadFile;
using cli_test::RunCli;

using Cli = cli_test::CliFolder;

TEST_F(Cli, CalculatesTheShippedTableAndWritesThePdf) {
  // The CSV path is pasted into the literal at compile time, and the workbook folder is appended
  // at run time.
  const Outcome run = RunCli("calculate --table " TORVANE_SOURCE_DIR
                             "/examples/load_cases.csv --pdf --workbook-dir " +
                                 folder.string(),
                             folder / "errors.txt");
  ASSERT_EQ(run.status, 0) << ReadFile(folder / "errors.txt");
  // rfind(text, 0) == 0 holds only when the output begins with text, so this checks the first
  // combination, not merely one somewhere.
  EXPECT_EQ(run.out.rfind("* LOAD COMB 2001 (1.4 DL)\n101 1.4\n", 0), 0u);
  EXPECT_NE(run.out.find("* LOAD COMB 2005 (1.2 DL+1.0 IL+-1.6 WLX)\n101 1.2 201 1.0 301 -1.6\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("* LOAD COMB 2024 (0.6 DL+0.6 WLZ)\n101 0.6 302 0.6\n"),
            std::string::npos);
  // The final message box's text goes to standard error, never to the combinations on standard
  // output.
  EXPECT_NE(ReadFile(folder / "errors.txt").find("Load combinations generated!"),
            std::string::npos);
  // With no project file the PDF takes the default name LC0.pdf; the test reads its text to find a
  // late combination and the heading.
  const std::string pdf = test_support::PdfText(folder / "LC0.pdf");
  EXPECT_NE(pdf.find("LOAD COMB 2021"), std::string::npos);
  EXPECT_NE(pdf.find("LOAD COMBINATIONS"), std::string::npos);
}

TEST_F(Cli, CalculatesABuiltInSampleSetWithCellsAndComment) {
  const Outcome run = RunCli(
      "calculate --design-code IBC-LRFD --comment '!' --cells --pdf "
      "--workbook-dir " +
          folder.string(),
      folder / "errors.txt");
  ASSERT_EQ(run.status, 0) << ReadFile(folder / "errors.txt");
  // --comment replaces the leading asterisk with the given mark, and --cells puts the sheet and
  // cell and a tab before each header.
  EXPECT_EQ(run.out.rfind("Out_Sheet1!B4\t! LOAD COMB 2001 (", 0), 0u);
  // A second output sheet appears, so the built-in set fills more than the first.
  EXPECT_NE(run.out.find("Out_Sheet2!B"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "LC0.pdf"));
}

TEST_F(Cli, OpensTheWorkbookThroughTheStartUpPagesBeforeTheCalculation) {
  const Outcome run = RunCli("calculate --design-code ASCE-LRFD --workbook-dir " + folder.string(),
                             folder / "errors.txt");
  ASSERT_EQ(run.status, 0) << ReadFile(folder / "errors.txt");
  EXPECT_EQ(
      run.out.rfind("* LOAD COMB 2001 (1.4 DL)\n101 1.4\n* LOAD COMB 2002 (1.2 DL+1.6 IL)\n", 0),
      0u);
  const std::string errors = ReadFile(folder / "errors.txt");
  // Each message is sought from where the previous one was found, which also checks their order;
  // once one is missing, at is npos and every later search fails too.
  std::size_t at = 0;
  for (const char* box :
       {"Quillmarsh Technologies:                                  -: USER GUIDE :- ",
        "\xE2\x80\xA2 Right clicks on sheet tabs have been disabled.",
        "Quillmarsh Technologies:                             -: TORVANE :- ",
        "Quillmarsh Technologies: Open application with the data last saved?",
        "Load combinations generated!"}) {
    at = errors.find(box, at);
    EXPECT_NE(at, std::string::npos) << box;
  }
}

// Cancel comes after the combinations are generated: standard output holds
// them as a confirmed run prints them, and the last words say what was not done.
TEST_F(Cli, CancelAtTheFinalMessageEndsWithStatusOneAndNoPdf) {
  const std::string arguments =
      "calculate --table " TORVANE_SOURCE_DIR "/examples/load_cases.csv --pdf --logo '" +
      (folder / "logo.png").string() + "' --workbook-dir " + folder.string();
  test_support::WriteLogo(folder / "logo.png");
  // A confirmed run first, with the same arguments, gives the output that the cancelled run must
  // match byte for byte.
  const Outcome confirmed = RunCli(arguments, folder / "errors.txt");
  ASSERT_EQ(confirmed.status, 0) << ReadFile(folder / "errors.txt");
  // Removing the confirmed run's PDF makes the absence check below mean that the cancelled run
  // wrote none.
  fs::remove(folder / "LC0.pdf");
  const Outcome run = RunCli(arguments + " --cancel", folder / "errors.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(fs::exists(folder / "LC0.pdf"));
  EXPECT_EQ(run.out, confirmed.out);
  EXPECT_EQ(cli_test::Lines(run.out).size(), 48u);  // two lines for each of the 24 rows
  EXPECT_TRUE(ReadFile(folder / "errors.txt")
                  .ends_with("\ntorvane: cancelled at the final message: the combinations were "
                             "generated and are on standard output, but nothing after them was "
                             "done (no logo on the output sheets, no PDF)\n"))
      << ReadFile(folder / "errors.txt");
}

TEST_F(Cli, TypesTheProjectInformationAndNamesThePdfAfterItsDesignation) {
  const Outcome run = RunCli("calculate --project " TORVANE_SOURCE_DIR
                             "/examples/project.txt --design-code ASCE-LRFD --pdf --workbook-dir " +
                                 folder.string(),
                             folder / "errors.txt");
  ASSERT_EQ(run.status, 0) << ReadFile(folder / "errors.txt");
  // With a project file the PDF is named after its member designation, so the default name must
  // not appear.
  EXPECT_FALSE(fs::exists(folder / "LC0.pdf"));
  const std::string pdf = test_support::PdfText(folder / "PR2-COL.pdf");
  // Each field from the project file must reach the PDF's text.
  for (const char* text : {"Harwick Port Authority", "2207-CAL-ST-001", "Grid C/4", "PR2-COL",
                           "A. Lindqvist", "19-03-2026"})
    EXPECT_NE(pdf.find(text), std::string::npos) << text;
  // The library's notice names the file as the host does (folder & "\" &
  // name), its backslash shown doubled as in every message; the front end adds
  // the path a shell takes, and ends lines as Linux does.
  const std::string errors = ReadFile(folder / "errors.txt");
  EXPECT_NE(
      errors.find("Output PDF created and saved at:\n" + folder.string() + "\\\\PR2-COL.pdf\n"),
      std::string::npos)
      << errors;
  // The front end's own line gives the same file as a shell path with a forward slash.
  EXPECT_NE(errors.find("\ntorvane: wrote " + (folder / "PR2-COL.pdf").string() + "\n"),
            std::string::npos)
      << errors;
  EXPECT_EQ(errors.find('\r'), std::string::npos);
}

// A folder given with dots names the PDF without them.
TEST_F(Cli, AWorkbookFolderWithDotsNamesThePdfPlainly) {
  fs::create_directories(folder / "sub");
  // The path goes into sub and back up, then names the current folder, so it resolves to folder
  // itself.
  const Outcome run = RunCli("calculate --design-code ASCE-LRFD --pdf --workbook-dir " +
                                 (folder / "sub" / ".." / ".").string(),
                             folder / "errors.txt");
  ASSERT_EQ(run.status, 0) << ReadFile(folder / "errors.txt");
  const std::string errors = ReadFile(folder / "errors.txt");
  // Both the front end's line and the library's notice must name the plain folder, with no dot or
  // dot-dot segments left in it.
  EXPECT_NE(errors.find("\ntorvane: wrote " + (folder / "LC0.pdf").string() + "\n"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("saved at:\n" + folder.string() + "\\\\LC0.pdf\n"), std::string::npos)
      << errors;
}

TEST_F(Cli, ABadDesignationEndsWithItsMessageAndStatusOne) {
  // A refused designation must leave neither a PDF under its own name nor one under the default
  // name.
  std::ofstream(folder / "project.txt") << "# a designation may not end with a full stop\n"
                                        << "  member-designation   =  LC.  \n";
  const Outcome run = RunCli("calculate --project " + (folder / "project.txt").string() +
                                 " --design-code ASCE-LRFD --pdf --workbook-dir " + folder.string(),
                             folder / "errors.txt");
  EXPECT_EQ(run.status, 1);
  // Nothing reaches standard output: the refusal comes before any combination is printed.
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(ReadFile(folder / "errors.txt")
                .find("Quillmarsh Technologies: Member Designation must start/end with a letter"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "LC..pdf"));
  EXPECT_FALSE(fs::exists(folder / "LC0.pdf"));
}

// A folder where the PDF's name is: the combinations are printed, but the run
// does not claim the PDF it could not write.
TEST_F(Cli, APdfThatCannotBeWrittenEndsWithStatusOne) {
  // A directory already holds the PDF's path, so the export cannot create the file there.
  fs::create_directory(folder / "LC0.pdf");
  const Outcome run =
      RunCli("calculate --design-code ASCE-LRFD --pdf --workbook-dir " + folder.string(),
             folder / "errors.txt");
  EXPECT_EQ(run.status, 1);
  // The combinations still come out before the export fails.
  EXPECT_NE(run.out.find("* LOAD COMB 2001"), std::string::npos);
  const std::string errors = ReadFile(folder / "errors.txt");
  // Both the library's failure box and the front end's closing words are expected.
  EXPECT_NE(errors.find("PDF Export Failed: "), std::string::npos) << errors;
  EXPECT_NE(errors.find("the PDF export failed"), std::string::npos) << errors;
}

TEST_F(Cli, TheLogoChosenWithLogoPrintsOnEveryPageAndAPictureTheHostCannotReadIsRefused) {
  test_support::WriteJpegLogo(folder / "logo.jpg");
  const Outcome run =
      RunCli("calculate --design-code ASCE-LRFD --pdf --logo " + (folder / "logo.jpg").string() +
                 " --workbook-dir " + folder.string(),
             folder / "errors.txt");
  ASSERT_EQ(run.status, 0) << ReadFile(folder / "errors.txt");
  // pdfimages -list prints one row per image: page, image number, type, width, height, colour,
  // components, bits and encoding.
  const std::string images =
      test_support::Shell("pdfimages -list '" + (folder / "LC0.pdf").string() + "'");
  // The 12 by 6 RGB JPEG appears as image 0 on page 1 and image 1 on page 2, so the logo is
  // carried on each page and kept as JPEG.
  EXPECT_NE(images.find("   1     0 image      12     6  rgb     3   8  jpeg"), std::string::npos)
      << images;
  EXPECT_NE(images.find("   2     1 image      12     6  rgb     3   8  jpeg"), std::string::npos);

  test_support::WriteCorruptPicture(folder / "broken.png");
  // The first run's PDF is removed so that a leftover file cannot pass the check that the refused
  // run wrote none.
  fs::remove(folder / "LC0.pdf");
  const Outcome refused =
      RunCli("calculate --design-code ASCE-LRFD --pdf --logo " + (folder / "broken.png").string() +
                 " --workbook-dir " + folder.string(),
             folder / "errors.txt");
  // A refused picture ends with status 2, apart from the status 1 of a refused designation, a
  // cancel or a failed export.
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(ReadFile(folder / "errors.txt").find("Invalid picture"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "LC0.pdf"));
}

// The budget of the host's picture loader: a header that claims 30,000 x
// 30,000 pixels and a PNG cut off after its first half are refused at once
// with the host's error.
TEST_F(Cli, APictureOverTheBudgetOrCutShortIsRefusedWithStatusTwo) {
  test_support::WriteBytes(folder / "huge.png", test_support::PngHeaderOnly(30000, 30000));
  const std::string whole = test_support::PngPicture(300, 200);
  // The cut file keeps the first half of a real PNG's bytes, so it starts as a valid picture but
  // its data ends early.
  test_support::WriteBytes(folder / "half.png", whole.substr(0, whole.size() / 2));
  // The same run and checks for both pictures, each refused separately.
  for (const char* picture : {"huge.png", "half.png"}) {
    const Outcome refused =
        RunCli("calculate --design-code ASCE-LRFD --pdf --logo " + (folder / picture).string() +
                   " --workbook-dir " + folder.string(),
               folder / "errors.txt");
    EXPECT_EQ(refused.status, 2) << picture;
    EXPECT_NE(ReadFile(folder / "errors.txt").find("Invalid picture"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "LC0.pdf"));
  }
}

// A client name in Latin-1 bytes is no UTF-8 text: the run is refused before
// the workbook opens, and no PDF is written.
TEST_F(Cli, AProjectFileInLatin1IsRefusedAndWritesNoPdf) {
  const fs::path project = folder / "project.txt";
  std::ofstream(project) << "client = M\xFCller GmbH\n";
  const Outcome run = RunCli("calculate --project " + project.string() +
                                 " --design-code ASCE-LRFD --pdf --workbook-dir " + folder.string(),
                             folder / "errors.txt");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.empty());
  const std::string errors = ReadFile(folder / "errors.txt");
  // The refusal is the first thing on standard error, so nothing from the workbook came before it.
  EXPECT_EQ(errors.rfind("torvane: " + project.string() + ":1: not UTF-8 text (byte 11)", 0), 0u)
      << errors;
  // The check looks at every file in the folder, so a PDF under any name fails it, not only
  // LC0.pdf.
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
}

// Non-ASCII text in UTF-8 (Latin, Greek, CJK): the PDF holds a page for every
// output sheet, and page 1 shows each text whole.
TEST_F(Cli, AProjectFileWithNonAsciiTextGivesEveryPageWithTheTextWhole) {
  const fs::path project = folder / "project.txt";
  std::ofstream(project) << "client = M\xC3\xBCller GmbH\n"
                         << "project-title = \xCE\x94-frame retrofit\n"
                         << "location = Grid \xE4\xB8\xAD/4\n";
  const Outcome run = RunCli("calculate --project " + project.string() +
                                 " --design-code ASCE-LRFD --pdf --workbook-dir " + folder.string(),
                             folder / "errors.txt");
  ASSERT_EQ(run.status, 0) << ReadFile(folder / "errors.txt");
  std::size_t combinations = 0;
  // at steps one past each match, so every header is counted once.
  for (std::size_t at = 0; (at = run.out.find("* LOAD COMB ", at)) != std::string::npos; ++at)
    ++combinations;
  // More than 20 combinations ensures the count below needs at least two pages.
  ASSERT_GT(combinations, 20u);
  // At 20 combinations to a page, rounding up: 24 combinations give (24 + 19) / 20 = 2 pages.
  EXPECT_EQ(test_support::PdfPageCount(folder / "LC0.pdf"),
            static_cast<int>((combinations + 19) / 20));
  // Only page 1 is read, where the project's text is checked.
  const std::string page1 = test_support::PdfText(folder / "LC0.pdf", 1);
  for (const char* text : {"M\xC3\xBCller GmbH", "\xCE\x94-frame retrofit", "Grid \xE4\xB8\xAD/4"})
    EXPECT_NE(page1.find(text), std::string::npos) << text << "\n" << page1;
}

TEST_F(Cli, ListsTheDesignCodesInOrder) {
  const Outcome run = RunCli("list-design-codes", folder / "errors.txt");
  ASSERT_EQ(run.status, 0);
  // The first three codes as a prefix pin the order, while a later code only has to be present.
  EXPECT_EQ(run.out.rfind("ACI318-LRFD\nACI318-ASD\nASCE-LRFD\n", 0), 0u);
  EXPECT_NE(run.out.find("IS800-ASD\n"), std::string::npos);
}

// A known command with what it does not take is told apart from an unknown one.
TEST_F(Cli, ACommandLineOfNoCommandSaysWhatIsWrongWithIt) {
  // Each pair is the arguments and the first line that standard error must start with.
  const std::pair<const char*, const char*> cases[] = {
      {"list-design-codes extra", "torvane: list-design-codes takes no argument\n"},
      {"list-design-codes --pdf", "torvane: list-design-codes takes no argument\n"},
      {"calculat", "torvane: unknown command\n"},
  };
  for (const auto& [arguments, message] : cases) {
    const Outcome run = RunCli(arguments, folder / "errors.txt");
    EXPECT_EQ(run.status, 2) << arguments;
    // The complaint comes first on standard error and is followed at once by the usage text.
    EXPECT_EQ(ReadFile(folder / "errors.txt").rfind(std::string(message) + "usage:\n", 0), 0u)
        << arguments;
    EXPECT_TRUE(run.out.empty()) << arguments;
  }
}

// Wherever an option may stand: after an option's value too, never as one.
TEST_F(Cli, HelpListsEveryOptionWhereverItIsAskedFor) {
  // Help wins over everything else on the line, with status 0, nothing on standard error, and the
  // usage on standard output.
  for (const char* asked : {"--help", "-h", "calculate --help", "calculate --pdf -h",
                            "list-design-codes --help", "calculate --comment -h --help"}) {
    const Outcome run = RunCli(asked, folder / "errors.txt");
    EXPECT_EQ(run.status, 0) << asked;
    EXPECT_EQ(ReadFile(folder / "errors.txt"), "") << asked;
    EXPECT_EQ(run.out.rfind("usage:\n  torvane calculate ", 0), 0u) << asked;
    for (const char* option :
         {"--project FILE", "--skip", "--table FILE.csv", "--design-code ITEM", "--comment C",
          "--pdf", "--logo PICTURE", "--workbook-dir DIR", "--cancel", "--cells", "-h, --help"})
      EXPECT_NE(run.out.find("\n  " + std::string(option) + "  "), std::string::npos)
          << asked << ": " << option;
    EXPECT_NE(run.out.find("\nlist-design-codes "), std::string::npos) << asked;
    // This note on how comment lengths are counted is matched across its line break and indent,
    // fixing the help's layout there.
    EXPECT_NE(run.out.find("counted as UTF-16 units:\n"
                           "                      one past U+FFFF, an emoji say, counts twice"),
              std::string::npos)
        << asked;
    // What an empty comment gives, and every comment the option refuses.
    const std::size_t comment = run.out.find("\n  --comment C");
    ASSERT_NE(comment, std::string::npos) << asked;
    // The text runs from the --comment entry to the --pdf entry, so the words below must come from
    // that option's own description.
    const std::string commentLines = run.out.substr(comment, run.out.find("\n  --pdf") - comment);
    for (const char* words : {"empty: each header begins with the blank before\n", "control",
                              "separator", "direction", "noncharacter"})
      EXPECT_NE(commentLines.find(words), std::string::npos) << asked << ": " << words;
    EXPECT_NE(run.out.find("\nExit status: 0 "), std::string::npos) << asked;
    // Every way a run ends, in a paragraph wrapped under 80 columns.
    const std::string exitStatus = run.out.substr(run.out.find("\nExit status: ") + 1);
    for (const char* words : {"out of memory", "130", "143", "129", "131", "by that signal"})
      EXPECT_NE(exitStatus.find(words), std::string::npos) << asked << ": " << words;
    const std::vector<std::string> lines = cli_test::Lines(exitStatus);
    // The paragraph runs to the end of the help, so every line after the heading is checked: each
    // under 80 columns and, except the last, at least 60, so none is broken short.
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_TRUE(lines[i].size() < 80 && (i + 1 == lines.size() || lines[i].size() >= 60))
          << lines[i];
  }
}

}  // namespace
