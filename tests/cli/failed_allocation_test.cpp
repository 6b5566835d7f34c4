// An allocation that fails where neither our code nor operator new asked for
// it, and whose library passes over it: cairo leaves a font's objects out of
// the PDF when zlib gets no memory for a compressed stream, and reports
// success. The program's allocator notes it all the same, so the run ends as
// any lack of memory ends it, and no PDF is put in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/preload_environment.h"
#include "support/files.h"
#include "support/sanitized.h"

namespace {

namespace fs = std::filesystem;
using FailedAllocation = cli_test::CliFolder;

// The settings that choose the allocation to fail, but its number.
using Choice = cli_test::PreloadEnvironment::Settings;

struct Failed {
  bool made;  // whether the chosen allocation was made, and failed
  cli_test::Outcome outcome;
  std::string errors;
};

// A --pdf run into `workbook`, made afresh, in which allocation `at` of
// those `choice` counts fails.
Failed PdfRunFailing(const fs::path& folder, const fs::path& workbook, int at, Choice choice) {
  const fs::path log = folder / "failures.log";
  fs::create_directory(workbook);
  fs::remove(log);
  choice.insert(choice.end(), {{"FAILED_ALLOCATION_AT", std::to_string(at)},
                               {"FAILED_ALLOCATION_LOG", log.string()}});
  const cli_test::PreloadEnvironment environment(TORVANE_FAILED_ALLOCATION_FILE, choice);
  const cli_test::Outcome outcome = cli_test::RunCli(
      "calculate --design-code ASCE-LRFD --pdf --workbook-dir '" + workbook.string() + "'",
      folder / "errors.txt", folder, 60);
  return {fs::exists(log), outcome, cli_test::ReadFile(folder / "errors.txt")};
}

// Each allocation zlib makes for cairo's streams fails in a run of its own, in
// turn, until a run makes none fail: each of those runs ends with status 1,
// out of memory, and leaves its folder empty. Emulated, where a run costs ten
// times more, every third allocation fails.
TEST_F(FailedAllocation, InsideZlibForCairosPdfEndsTheRunWithNoPdfPutInPlace) {
  // The sanitizers' runtime owns malloc: the program's allocator is left out there.
  if (test_support::kSanitized) GTEST_SKIP();
  const cli_test::OwnFontCache fontCache(folder / "fontconfig");
  constexpr int kMostAllocations = 64;
  const int stride = std::string_view(TORVANE_EMULATOR).empty() ? 1 : 3;
  int failures = 0;
  for (int at = 1; at <= kMostAllocations; at += stride) {
    SCOPED_TRACE("allocation " + std::to_string(at));
    const fs::path workbook = folder / ("run" + std::to_string(at));
    const Failed run =
        PdfRunFailing(folder, workbook, at, {{"FAILED_ALLOCATION_INSIDE", "deflateInit2_"}});
    const std::vector<std::string> errors = cli_test::Lines(run.errors);
    if (!run.made) {
      // Past the last of zlib's allocations: the whole PDF, confirmed.
      EXPECT_EQ(run.outcome.status, 0);
      EXPECT_EQ(test_support::FilesIn(workbook), std::vector<std::string>{"LC0.pdf"});
      break;
    }
    ++failures;
    EXPECT_EQ(run.outcome.status, 1);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "torvane: out of memory");
    EXPECT_TRUE(test_support::FilesIn(workbook).empty());
  }
  // cairo makes several compressed streams, the fonts' at the PDF's end among them.
  EXPECT_GT(failures * stride, 10);
  EXPECT_LT(failures * stride, kMostAllocations);
}

// fontconfig passes over a realloc that fails while it reads its
// configuration (the XML parser's buffer, a string grown) and goes on with
// what it has: each of the first reallocs inside FcInit, failed in a run of
// its own, ends the run as a lack of memory, with no PDF.
TEST_F(FailedAllocation, AReallocThatFontconfigPassesOverEndsTheRunAsALackOfMemory) {
  if (test_support::kSanitized) GTEST_SKIP();
  const cli_test::OwnFontCache fontCache(folder / "fontconfig");
  for (int at = 1; at <= 4; ++at) {
    SCOPED_TRACE("realloc " + std::to_string(at));
    const fs::path workbook = folder / ("run" + std::to_string(at));
    const Failed run = PdfRunFailing(
        folder, workbook, at,
        {{"FAILED_ALLOCATION_OF", "realloc"}, {"FAILED_ALLOCATION_INSIDE", "FcInit"}});
    ASSERT_TRUE(run.made) << "no realloc " << at << " inside FcInit";
    EXPECT_EQ(run.outcome.status, 1);
    EXPECT_EQ(run.errors, "torvane: out of memory\n");
    EXPECT_TRUE(test_support::FilesIn(workbook).empty());
  }
}

// The system loader goes on after some of its own allocations fail, and
// names a library it had no memory for as a file it could not find: the
// first allocations it makes for the library, each failed in a run of its
// own, end every command as a lack of memory, with nothing printed.
TEST_F(FailedAllocation, InsideTheSystemLoaderIsALackOfMemoryNeverAMissingLibrary) {
  if (test_support::kSanitized) GTEST_SKIP();
  for (const std::string command : {"list-design-codes", "calculate --design-code ASCE-LRFD"}) {
    for (int at = 1; at <= 4; ++at) {
      SCOPED_TRACE(command + ", allocation " + std::to_string(at));
      const cli_test::PreloadEnvironment environment(
          TORVANE_FAILED_ALLOCATION_FILE,
          {{"FAILED_ALLOCATION_AT", std::to_string(at)}, {"FAILED_ALLOCATION_INSIDE", "dlopen"}});
      const cli_test::Outcome outcome =
          cli_test::RunCli(command, folder / "errors.txt", folder, 60);
      EXPECT_EQ(outcome.status, 1);
      EXPECT_EQ(outcome.out, "");
      EXPECT_EQ(cli_test::ReadFile(folder / "errors.txt"), "torvane: out of memory\n");
    }
  }
}

}  // namespace
