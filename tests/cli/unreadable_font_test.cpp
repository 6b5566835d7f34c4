// A font that fontconfig lists for the PDF's text but that cannot be read (cut
// short after fontconfig's cache was made, gone since, or a FIFO in its
// place): a run without the PDF touches no font and prints every combination;
// a run with it names the font's file and why, and takes nothing for a lack
// of memory. An open of a whole font short of memory is a lack of memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "cli/cli_runner.h"
#include "cli/memory_runs_out.h"
#include "cli/system_font.h"
#include "platform/excel/font_file.h"
#include "platform/excel/freetype_library.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using UnreadableFont = cli_test::CliFolder;

fs::path SystemSansSerif() {
  return cli_test::SystemSansSerif().file;
}

TEST_F(UnreadableFont, IsNamedWithItsReasonAndARunWithoutThePdfNeedsNone) {
  const fs::path system = SystemSansSerif();
  if (system.empty()) GTEST_SKIP() << "fontconfig gives no sans-serif font here";
  const fs::path fonts = folder / "fonts";
  const fs::path font = fonts / ("sans" + system.extension().string());
  const fs::path configuration = folder / "fonts.conf";
  const fs::path pdf = folder / "LC0.pdf";
  // fontconfig's cache lists what it found in the font folder as long as the
  // folder's modification time is the one it was cached with.
  std::ofstream(configuration) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << fonts.string()
                               << "</dir><cachedir>" << (folder / "cache").string()
                               << "</cachedir></fontconfig>\n";
  const auto run = [&](const std::string& arguments) {
    return test_support::Shell("cd '" + folder.string() + "' && (FONTCONFIG_FILE='" +
                               configuration.string() + "' timeout 30 " + TORVANE_EMULATOR + " " +
                               TORVANE_CLI_FILE + " calculate --design-code ASCE-LRFD " +
                               arguments + " 2>errors.txt; echo \"status $?\")");
  };
  struct Case {
    std::string step;
    std::function<void()> spoilIt;
    std::string reason;  // how the reason begins
  };
  const Case cases[] = {
      {"cut short", [&] { fs::resize_file(font, 4096); }, "FreeType: "},
      {"gone", [&] { fs::remove(font); }, "No such file or directory"},
      {"a FIFO",
       [&] {
         fs::remove(font);
         ASSERT_EQ(mkfifo(font.c_str(), 0600), 0);
       },
       "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    fs::remove_all(fonts);
    fs::remove_all(folder / "cache");
    fs::create_directory(fonts);
    fs::copy_file(system, font);
    // A run with the PDF makes fontconfig's cache; one without touches no font.
    ASSERT_TRUE(run("--pdf").ends_with("\nstatus 0\n"));
    const std::string whole = run("");
    ASSERT_EQ(whole.substr(whole.size() - 9), "status 0\n") << whole;
    struct stat folderTimes {};
    ASSERT_EQ(stat(fonts.c_str(), &folderTimes), 0);
    c.spoilIt();
    const timespec times[] = {folderTimes.st_atim, folderTimes.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, fonts.c_str(), times, 0), 0);

    EXPECT_EQ(run(""), whole);
    std::ofstream(pdf) << "earlier";
    EXPECT_EQ(run("--pdf"), "status 1\n");
    const std::string words = cli_test::ReadFile(folder / "errors.txt");
    const std::string lead = "torvane: --pdf: the font " + font.string() +
                             ", which fontconfig gives for the PDF's text, cannot be read: ";
    EXPECT_EQ(words.substr(0, lead.size() + c.reason.size()), lead + c.reason) << words;
    EXPECT_TRUE(
        words.ends_with("; nothing was calculated and no PDF written or deleted (without "
                        "--pdf the run needs no font)\n"))
        << words;
    EXPECT_EQ(words.find("out of memory"), std::string::npos) << words;
    EXPECT_EQ(cli_test::ReadFile(pdf), "earlier");
  }
}

// FreeType calls a font's format unknown where no module of its library
// could open it, also where each failed for lack of memory, and its library
// made short of memory lacks the modules it had no room for. A whole font
// opened, its library made then too, while any one of their allocations
// fails is a lack of memory, or a font opened all the same, never an
// unreadable font; and it opens after, with all the memory it asks for.
TEST(FontFile, AWholeFontOpenedShortOfMemoryIsNoMemoryNeverUnreadable) {
  const fs::path system = SystemSansSerif();
  if (system.empty()) GTEST_SKIP() << "fontconfig gives no sans-serif font here";
  bool everyAllocationFailedOnce = false;
  for (std::size_t count = 0; count < 100000 && !everyAllocationFailedOnce; ++count) {
    SCOPED_TRACE(count);
    excel::ReleaseSheetFontLibrary();
    excel::OpenedFont opened;
    {
      const cli_test::OneAllocationFails oneFails(count);
      opened = excel::OpenFontFile(system.c_str(), 0);
      everyAllocationFailedOnce = !oneFails.failed();
    }
    EXPECT_TRUE(opened.file != nullptr || opened.load.noMemory);
    EXPECT_EQ(opened.load.unreadableFile + opened.load.reason, "");
    const excel::OpenedFont whole = excel::OpenFontFile(system.c_str(), 0);
    ASSERT_NE(whole.file, nullptr) << whole.load.unreadableFile << ": " << whole.load.reason;
    EXPECT_GT(whole.file->face()->num_glyphs, 0);
  }
  EXPECT_TRUE(everyAllocationFailedOnce);
}

}  // namespace
