// The text output holds every combination of a table with one row for each of
// the 127 slot patterns, the inactive load cases left out.
#include "support/all_patterns.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"

namespace {

using cli_test::Lines;
using cli_test::Outcome;
using cli_test::ReadFile;
using cli_test::RunCli;

using CliAllPatterns = cli_test::CliFolder;

// Each of the 127 rows becomes one table line, and the run must print each row's header and factor
// string as two consecutive lines, in table order.
TEST_F(CliAllPatterns, EveryPatternOfOneToSevenLoadCasesIsPrinted) {
  const std::vector<test_support::PatternRow> rows = test_support::AllPatternRows(";");
  {
    std::ofstream table(folder / "patterns.csv", std::ios::binary);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Columns: a row number from 1, the combination number, then type, number and factor for
      // every slot the helper gives the row.
      table << i + 1 << "," << rows[i].combinationNumber;
      for (const test_support::PatternSlot& slot : rows[i].slots)
        table << "," << slot.type << "," << slot.number << "," << slot.factor;
      table << "\n";
    }
  }
  // The same ";" goes to the helper and to --comment, so the expected headers begin with the
  // character the run uses.
  const Outcome run =
      RunCli("calculate --table patterns.csv --comment ';'", folder / "errors.txt", folder);
  ASSERT_EQ(run.status, 0) << ReadFile(folder / "errors.txt");

  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2 * rows.size()) << run.out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("pattern " + std::to_string(i + 1));
    EXPECT_EQ(lines[2 * i], rows[i].header);
    EXPECT_EQ(lines[2 * i + 1], rows[i].factorString);
  }
}

}  // namespace
