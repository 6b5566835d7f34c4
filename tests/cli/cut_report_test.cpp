// The front end reports every cell whose text the printed sheet had to cut,
// one line each on standard error; the text output holds it whole and the
// run's exit status stays 0.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"

namespace {

using cli_test::Lines;

class CliCutReport : public cli_test::CliFolder {};

TEST_F(CliCutReport, OnlyTheCellCutOnThePrintedSheetIsReported) {
  // Row 3 (B4): the seven loads engineers name, which print whole. Row 4
  // (B6): seven load types of 48 or 49 characters, a header of 400.
  std::string overlong = "2,2002";
  for (int slot = 0; slot < 7; ++slot) {
    std::string type = "LOAD " + std::to_string(slot + 1) + " ";
    while (type.size() < (slot < 4 ? 49u : 48u)) type += "ROOF SLAB ";
    type.resize(slot < 4 ? 49 : 48);
    overlong += "," + type + "," + std::to_string(101 + slot) + ",1.25";
  }
  std::ofstream(folder / "table.csv")
      << "1,2001,DEAD LOAD,101,1.25,LIVE LOAD,201,1.25,WIND LOAD +X,301,1.25,WIND LOAD -Z,302,"
         "1.25,SEISMIC X,401,1.25,SEISMIC Z,402,1.25,TEMPERATURE,501,1.25\n"
      << overlong << "\n";
  const cli_test::Outcome run = cli_test::RunCli(
      "calculate --table table.csv --pdf --cells --workbook-dir .", folder / "errors.txt", folder);
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> out = Lines(run.out);
  ASSERT_EQ(out.size(), 4u) << run.out;
  EXPECT_EQ(out[2].size(), std::string("Out_Sheet1!B6\t").size() + 400) << out[2];
  std::vector<std::string> reports;
  for (const std::string& line : Lines(cli_test::ReadFile(folder / "errors.txt")))
    if (line.find("cut on the printed sheet") != std::string::npos) reports.push_back(line);
  EXPECT_EQ(reports, std::vector<std::string>{"torvane: Out_Sheet1!B6: cut on the printed sheet "
                                              "(the text output holds it whole)"});
}

}  // namespace
