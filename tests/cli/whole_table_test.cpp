// A table reaches the workbook whole and as written: a full table with blank
// lines after it, load types holding a quote, and load cases switched off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/cli_runner.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using cli_test::Outcome;
using cli_test::ReadFile;
using cli_test::RunCli;

using CliWholeTable = cli_test::CliFolder;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
    ++count;
  return count;
}

TEST_F(CliWholeTable, FiveHundredRowsWithBlankLinesAfterThemAreCalculatedWhole) {
  {
    std::ofstream table(folder / "full.csv", std::ios::binary);
    for (int i = 1; i <= 500; ++i) table << i << "," << 3000 + i << ",DL,101,1.0\r\n";
    table << "\r\n,,,\r\n\r\n";
  }
  const Outcome run = RunCli("calculate --table full.csv --pdf", folder / "errors.txt", folder);
  ASSERT_EQ(run.status, 0) << ReadFile(folder / "errors.txt");
  EXPECT_EQ(Count(run.out, "* LOAD COMB "), 500u);
  EXPECT_EQ(run.out.rfind("* LOAD COMB 3001 (1.0 DL)\n101 1.0\n", 0), 0u);
  EXPECT_TRUE(run.out.ends_with("* LOAD COMB 3500 (1.0 DL)\n101 1.0\n")) << run.out.substr(0, 200);
  EXPECT_EQ(test_support::PdfPageCount(folder / "LC0.pdf"), 25);
}

// Spreadsheet programs read a quote after a field's first character as an
// ordinary character: each line stays one combination.
TEST_F(CliWholeTable, AQuoteInsideALoadTypeIsPrintedAsWritten) {
  std::ofstream(folder / "pipes.csv", std::ios::binary)
      << "1,2001,PIPE 6\",101,1.4\n2,2002,\"PIPE \"\"8\"\"\",102,1.2\n";
  const Outcome run = RunCli("calculate --table pipes.csv", folder / "errors.txt", folder);
  ASSERT_EQ(run.status, 0) << ReadFile(folder / "errors.txt");
  EXPECT_EQ(run.out,
            "* LOAD COMB 2001 (1.4 PIPE 6\")\n101 1.4\n"
            "* LOAD COMB 2002 (1.2 PIPE \"8\")\n102 1.2\n");
}

// A load case without a factor is switched off: its load type and number stay
// in the table and are left out of the combination.
TEST_F(CliWholeTable, LoadCasesWithoutAFactorAreLeftOut) {
  std::ofstream(folder / "off.csv", std::ios::binary)
      << "1,2001,DL,101,1.4,IL,201,,WL,,\n2,2002,SL,,,DL,101,1.2,,301,,EQ,401,0\n";
  const Outcome run = RunCli("calculate --table off.csv", folder / "errors.txt", folder);
  ASSERT_EQ(run.status, 0) << ReadFile(folder / "errors.txt");
  EXPECT_EQ(run.out,
            "* LOAD COMB 2001 (1.4 DL)\n101 1.4\n"
            "* LOAD COMB 2002 (1.2 DL+0 EQ)\n101 1.2 401 0\n");
}

}  // namespace
