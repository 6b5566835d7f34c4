// Another allocator preloaded in front of the C library's (jemalloc, as a
// server or a container image may run every program with): the front end's
// allocator hands each call on to it, so that every block goes back to the
// allocator that made it, and the run is as without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/cli_runner.h"
#include "cli/preload_environment.h"
#include "support/files.h"
#include "support/sanitized.h"

namespace {

namespace fs = std::filesystem;
using PreloadedAllocator = cli_test::CliFolder;

#if defined(__i386__)
constexpr const char* kJemalloc = "/usr/lib/i386-linux-gnu/libjemalloc.so.2";
#else
constexpr const char* kJemalloc = "/usr/lib/x86_64-linux-gnu/libjemalloc.so.2";
#endif

struct Ending {
  int status;
  std::string out;
  std::string errors;  // the run's folder named as FOLDER
  std::string pdf;     // without its creation date
};

// A PDF's bytes without the second it was made in (cairo's /CreationDate).
std::string WithoutCreationDate(std::string pdf) {
  const std::size_t date = pdf.find("/CreationDate (");
  if (date != std::string::npos) pdf.erase(date, pdf.find(')', date) - date);
  return pdf;
}

// A calculation's workbook in `workbook`, which every run is started beside.
Ending RunIn(const fs::path& workbook, const std::string& arguments) {
  fs::create_directory(workbook);
  const fs::path errors = workbook.parent_path() / (workbook.filename().string() + ".errors");
  const std::string folder =
      arguments.starts_with("calculate") ? " --workbook-dir '" + workbook.string() + "'" : "";
  const cli_test::Outcome outcome =
      cli_test::RunCli(arguments + folder, errors, workbook.parent_path(), 60);
  std::string words = cli_test::ReadFile(errors);
  for (std::size_t at = words.find(workbook.string()); at != std::string::npos;
       at = words.find(workbook.string(), at))
    words.replace(at, workbook.string().size(), "FOLDER");
  const fs::path pdf = workbook / "LC0.pdf";
  return {outcome.status, outcome.out, words,
          fs::exists(pdf) ? WithoutCreationDate(cli_test::ReadFile(pdf)) : ""};
}

TEST_F(PreloadedAllocator, JemallocGivesTheSameRunAndTheSamePdf) {
  // The sanitizers' runtime owns malloc and takes no other allocator.
  if (test_support::kSanitized) GTEST_SKIP();
  // jemalloc for i386 is optional; the x86-64 one scripts/setup.sh installs.
  if (!fs::exists(kJemalloc) && !std::string_view(TORVANE_EMULATOR).empty()) GTEST_SKIP();
  ASSERT_TRUE(fs::exists(kJemalloc)) << "run scripts/setup.sh";
  const std::string source = TORVANE_SOURCE_DIR;
  const std::string runs[] = {
      "calculate --design-code ASCE-LRFD --pdf",
      "calculate --project '" + source + "/examples/project.txt' --logo '" + source +
          "/examples/logo.png' --design-code ASCE-LRFD --pdf",
      "list-design-codes",
  };
  int index = 0;
  for (const std::string& arguments : runs) {
    SCOPED_TRACE(arguments);
    const std::string name = std::to_string(++index);
    const Ending alone = RunIn(folder / ("alone" + name), arguments);
    Ending preloaded;
    {
      const cli_test::PreloadEnvironment environment(kJemalloc, {});
      preloaded = RunIn(folder / ("jemalloc" + name), arguments);
    }
    ASSERT_EQ(alone.status, 0) << alone.errors;
    EXPECT_EQ(preloaded.status, 0) << preloaded.errors;
    EXPECT_EQ(preloaded.out, alone.out);
    EXPECT_EQ(preloaded.errors, alone.errors);
    EXPECT_TRUE(preloaded.pdf == alone.pdf) << "the PDFs differ";
  }
}

}  // namespace
