// The logo is read once, through one descriptor opened without waiting and
// checked once open: a FIFO or a folder that takes its place at any stat or
// open of its path is never waited on and never decoded. Up to the open it is
// refused as not a regular file; after it, the library's logo step, which
// looks for a regular file at the path again, finds the logo missing. A
// library preloaded into the front end (tests/preload) swaps the file at each
// access of its path in turn.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/swap_environment.h"
#include "support/pictures.h"

namespace {

namespace fs = std::filesystem;
using cli_test::ReadFile;
using cli_test::RunCli;
using cli_test::SwapEnvironment;

using SwappedLogo = cli_test::CliFolder;

constexpr const char* kLogoName = "swapped-logo.png";

std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::ranges::count(lines, line));
}

TEST_F(SwappedLogo, AFifoOrAFolderSwappedInAtAnyStatOrOpenIsNeverWaitedOnOrDecoded) {
  const fs::path logo = folder / kLogoName;
  const fs::path log = folder / "accesses.txt";
  const fs::path from = folder / "swapped-in";
  const std::string arguments = "calculate --design-code ASCE-LRFD --logo '" + logo.string() + "'";
  const std::string picture = test_support::PngPicture(32, 16);

  // A run without a swap: every access of the logo's path, and one open.
  test_support::WriteBytes(logo, picture);
  {
    const SwapEnvironment environment(kLogoName, log, 0, from);
    ASSERT_EQ(RunCli(arguments, folder / "errors.txt", folder, 60).status, 0)
        << ReadFile(folder / "errors.txt");
  }
  const std::vector<std::string> accesses = cli_test::Lines(ReadFile(log));
  EXPECT_EQ(Count(accesses, "open"), 1u) << ReadFile(log);
  ASSERT_GE(accesses.size(), 2u);
  const std::size_t open =
      static_cast<std::size_t>(std::ranges::find(accesses, "open") - accesses.begin()) + 1;
  ASSERT_LT(open, accesses.size()) << "the library's logo step looks at the path after the read";

  const struct {
    const char* name;
    void (*make)(const fs::path&);
  } swaps[] = {
      {"a FIFO", [](const fs::path& file) { ::mkfifo(file.c_str(), 0600); }},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }},
  };
  for (const auto& swap : swaps) {
    for (std::size_t at = 1; at <= accesses.size(); ++at) {
      SCOPED_TRACE(std::string(swap.name) + " at access " + std::to_string(at) + ", " +
                   accesses[at - 1]);
      fs::remove_all(logo);
      fs::remove_all(from);
      test_support::WriteBytes(logo, picture);
      swap.make(from);
      fs::remove(log);
      const SwapEnvironment environment(kLogoName, log, static_cast<int>(at), from);
      const auto run = RunCli(arguments, folder / "errors.txt", folder, 30);
      const std::string errors = ReadFile(folder / "errors.txt");
      // Refused as read, or found missing by the library's check after it.
      if (at <= open) {
        EXPECT_EQ(run.status, 2) << errors;
        EXPECT_NE(errors.find("torvane: cannot read " + logo.string() + ": not a regular file\n"),
                  std::string::npos)
            << errors;
      } else {
        EXPECT_EQ(run.status, 1) << errors;
        EXPECT_NE(errors.find("torvane: the logo " + logo.string() +
                              " is missing from Out_Sheet1: the output sheets were made without "
                              "it\n"),
                  std::string::npos)
            << errors;
      }
      EXPECT_EQ(errors.find("Invalid picture"), std::string::npos) << errors;
    }
  }
  fs::remove_all(logo);
  fs::remove_all(from);
}

}  // namespace
