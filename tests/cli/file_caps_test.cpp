// The size caps of the front end's files, end to end: a file of exactly its
// cap is taken and used, one byte more is refused before it is read, and one
// that grows past its cap after the check is refused as it is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/swap_environment.h"
#include "support/files.h"
#include "support/pictures.h"

namespace {

namespace fs = std::filesystem;
using cli_test::Outcome;
using cli_test::ReadFile;
using cli_test::RunCli;
using cli_test::SwapEnvironment;

using CliFileCaps = cli_test::CliFolder;

constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;

// A project file of `bytes` bytes: a designation that names the PDF, then
// comment lines.
std::string ProjectFile(std::uintmax_t bytes) {
  std::string text = "member-designation = CAP-1\n";
  const std::string comment = "# " + std::string(1000, '#') + "\n";
  while (text.size() + comment.size() < bytes) text += comment;
  text += std::string(bytes - text.size() - 1, '#') + "\n";
  return text;
}

// An input table of `bytes` bytes: combination 2001 and on, each row's serial
// number (column A) padded with three-byte characters up to what a cell holds.
std::string InputTable(std::uintmax_t bytes) {
  constexpr std::size_t kMostSerialBytes = 32767 * 3;
  std::string text;
  for (int combination = 2001; text.size() < bytes; ++combination) {
    const std::string rest = "," + std::to_string(combination) + ",DL,101,1.4\n";
    std::size_t serialBytes =
        std::min<std::size_t>(kMostSerialBytes, bytes - text.size() - rest.size());
    // Leave room for a whole row after this one.
    const std::size_t left = bytes - text.size() - rest.size() - serialBytes;
    if (left > 0 && left < rest.size()) serialBytes -= rest.size();
    std::string serial;
    for (std::size_t i = 0; i < serialBytes / 3; ++i) serial += "\xE2\x82\xAC";  // the euro sign
    text += serial + std::string(serialBytes % 3, '1') + rest;
  }
  return text;
}

// A 64 x 48 PNG picture of `bytes` bytes: a private chunk before its end
// carries the padding.
std::string Picture(std::uintmax_t bytes) {
  const std::string picture = test_support::PngPicture(64, 48);
  const std::string end = test_support::PngChunk("IEND", "");
  const std::string body = picture.substr(0, picture.size() - end.size());
  const std::size_t chunkFrame = 12;  // length, type and checksum
  const std::string padding(bytes - body.size() - end.size() - chunkFrame, 'p');
  return body + test_support::PngChunk("prVt", padding) + end;
}

struct Cap {
  const char* option;
  const char* file;
  std::uintmax_t bytes;
  std::string (*content)(std::uintmax_t bytes);
  const char* otherArguments;
  const char* refusal;  // after "torvane: cannot read FILE: "
};

const Cap kCaps[] = {
    {"--project", "project.txt", kMiB, ProjectFile, "--design-code ASCE-LRFD --pdf",
     "larger than 1 MiB"},
    {"--table", "table.csv", 16 * kMiB, InputTable, "", "larger than 16 MiB"},
    {"--logo", "logo.png", 20 * kMiB, Picture, "--design-code ASCE-LRFD --pdf",
     "larger than 20 MiB"},
};

// What shows that the run used the file, not only that it did not refuse it.
void ExpectUsed(const Cap& cap, const Outcome& run, const fs::path& folder) {
  const std::string option = cap.option;
  if (option == "--project") {
    EXPECT_TRUE(fs::exists(folder / "CAP-1.pdf"));
  } else if (option == "--table") {
    EXPECT_EQ(run.out.rfind("* LOAD COMB 2001 (1.4 DL)\n101 1.4\n", 0), 0u);
    EXPECT_NE(run.out.find("* LOAD COMB 2171 (1.4 DL)\n"), std::string::npos);
  } else {
    const std::string images =
        test_support::Shell("pdfimages -list '" + (folder / "LC0.pdf").string() + "'");
    EXPECT_NE(images.find("image      64    48"), std::string::npos) << images;
  }
}

TEST_F(CliFileCaps, AFileOfExactlyItsCapIsTakenAndOneByteMoreIsRefused) {
  for (const Cap& cap : kCaps) {
    SCOPED_TRACE(cap.option);
    const fs::path file = folder / cap.file;
    const std::string content = cap.content(cap.bytes);
    ASSERT_EQ(content.size(), cap.bytes);
    test_support::WriteBytes(file, content);
    const std::string arguments = std::string("calculate ") + cap.option + " '" + file.string() +
                                  "' " + cap.otherArguments + " --workbook-dir " + folder.string();
    const Outcome taken = RunCli(arguments, folder / "errors.txt");
    EXPECT_EQ(taken.status, 0) << ReadFile(folder / "errors.txt");
    if (taken.status == 0) ExpectUsed(cap, taken, folder);

    std::ofstream(file, std::ios::binary | std::ios::app) << "\n";
    ASSERT_EQ(fs::file_size(file), cap.bytes + 1);
    const Outcome refused = RunCli(arguments, folder / "errors.txt");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(ReadFile(folder / "errors.txt")
                  .rfind("torvane: cannot read " + file.string() + ": " + cap.refusal, 0),
              0u)
        << ReadFile(folder / "errors.txt");
    fs::remove(file);
  }
}

// A file that grows past its cap between the check and the read (a file a
// byte over it swapped in at the read's open) is refused as larger than its
// cap, never taken cut at it: what the cap holds of it is an input the run
// would take whole.
TEST_F(CliFileCaps, AFileThatGrowsPastItsCapAfterTheCheckIsRefused) {
  const fs::path grown = folder / "grown";
  const fs::path log = folder / "accesses.txt";
  for (const Cap& cap : kCaps) {
    SCOPED_TRACE(cap.option);
    const fs::path file = folder / cap.file;
    const std::string content = cap.content(cap.bytes);
    test_support::WriteBytes(file, content);
    const std::string arguments = std::string("calculate ") + cap.option + " '" + file.string() +
                                  "' " + cap.otherArguments + " --workbook-dir " + folder.string();
    // The accesses of the file's path in a run without a swap: the check's
    // stat, then the read's open.
    fs::remove(log);
    {
      const SwapEnvironment environment(cap.file, log, 0, grown);
      ASSERT_EQ(RunCli(arguments, folder / "errors.txt").status, 0)
          << ReadFile(folder / "errors.txt");
    }
    const std::vector<std::string> accesses = cli_test::Lines(ReadFile(log));
    const auto open = std::ranges::find(accesses, "open");
    ASSERT_NE(open, accesses.end()) << ReadFile(log);
    ASSERT_NE(open, accesses.begin()) << ReadFile(log);

    test_support::WriteBytes(grown, content + "\n");
    fs::remove(log);
    const SwapEnvironment environment(cap.file, log, static_cast<int>(open - accesses.begin()) + 1,
                                      grown);
    const Outcome run = RunCli(arguments, folder / "errors.txt");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(ReadFile(folder / "errors.txt")
                  .rfind("torvane: cannot read " + file.string() + ": " + cap.refusal, 0),
              0u)
        << ReadFile(folder / "errors.txt");
    EXPECT_FALSE(fs::exists(grown));  // it was swapped in
    fs::remove(file);
  }
}

}  // namespace
