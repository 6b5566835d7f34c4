// The oil-and-gas parts through their entry points: every cell of the table,
// in order, one host call each, as texts; a refused write ends the part.
#include <set>

#include "sample_host_fixture.h"
#include "samples/og_sample_table.h"

namespace samples_test {
namespace {

using torvane::samples::CellWrite;

// stress chooses between the stress and serviceability part tables, and cells is the expected
// write count.
struct PartCase {
  const char* procedure;
  bool stress;
  int part;
  std::size_t cells;
};

const PartCase kParts[] = {
    {"FillOgSerSample1", false, 1, 464}, {"FillOgSerSample2", false, 2, 474},
    {"FillOgSerSample3", false, 3, 469}, {"FillOgSerSample4", false, 4, 473},
    {"FillOgSerSample5", false, 5, 484}, {"FillOgSerSample6", false, 6, 484},
    {"FillOgSerSample7", false, 7, 472}, {"FillOgSerSample8", false, 8, 290},
    {"FillOgStrSample1", true, 1, 464},  {"FillOgStrSample2", true, 2, 464},
    {"FillOgStrSample3", true, 3, 484},  {"FillOgStrSample4", true, 4, 452},
};

std::vector<CellWrite> Expected(const PartCase& part) {
  return Collect([&](const torvane::samples::CellWriteVisitor& visit) {
    torvane::samples::WriteOgSampleRows(part.stress
                                            ? torvane::samples::OgStressPart(part.part)
                                            : torvane::samples::OgServiceabilityPart(part.part),
                                        visit);
  });
}

using OgParts = SampleHost;

TEST_F(OgParts, EachPartWritesItsTableCellByCellAsTexts) {
  for (const PartCase& part : kParts) {
    SCOPED_TRACE(part.procedure);
    recorder().clear();
    workbook.library().call(part.procedure);
    const auto written = writes();
    const auto expected = Expected(part);
    // Asserted so that the element-by-element loop below reads both vectors within range.
    ASSERT_EQ(written.size(), part.cells);
    ASSERT_EQ(expected.size(), part.cells);
    for (std::size_t i = 0; i < written.size(); ++i) {
      EXPECT_EQ(written[i].row, expected[i].row);
      EXPECT_EQ(written[i].column, expected[i].column);
      // Both the row and column arguments of Cells must reach the host as 16-bit integers.
      EXPECT_EQ(written[i].rowType, VT_I2);
      EXPECT_EQ(written[i].columnType, VT_I2);
      ASSERT_EQ(written[i].value.type(), VT_BSTR);
      EXPECT_EQ(automation::Narrow(automation::View(written[i].value.get().bstrVal)),
                expected[i].text);
      // The parts never write column A.
      EXPECT_NE(written[i].column, 1);
    }
    const auto& calls = recorder().calls();
    ASSERT_FALSE(calls.empty());
    // Screen updating is switched before the first write.
    EXPECT_EQ(calls.front().member, u"ScreenUpdating");
  }
}

TEST_F(OgParts, APartOverAFilledTableChangesOnlyItsOwnCells) {
  // Every cell of the table is first set to "x" so that anything the part clears or overwrites
  // shows.
  for (std::int32_t row = 3; row <= 502; ++row)
    for (std::int32_t column = 1; column <= 23; ++column)
      workbook.typeIntoCell(u"Load Cases", row, column, u"x");
  workbook.library().call("FillOgSerSample8");
  std::set<std::pair<std::int32_t, std::int32_t>> own;
  // kParts[7] is FillOgSerSample8. Any cell outside its 290 writes must still read "x", so a part
  // does not empty the table.
  for (const CellWrite& write : Expected(kParts[7])) own.insert({write.row, write.column});
  for (std::int32_t row = 3; row <= 502; ++row)
    for (std::int32_t column = 1; column <= 23; ++column)
      if (!own.contains({row, column})) {
        ASSERT_EQ(cellText(row, column), u"x") << row << "," << column;
      }
}

TEST_F(OgParts, ARefusedWriteEndsThePartQuietly) {
  recorder().clear();
  // Calls: ScreenUpdating, Worksheets, then Cells and Value per cell; fail the 11th write.
  recorder().failCall(2 + 2 * 10 + 2, 1004, u"Refused");
  workbook.library().call("FillOgStrSample4");
  const auto written = writes();
  const auto expected = Expected(kParts[11]);
  // writes() skips failed calls, so only the ten writes that succeeded remain.
  ASSERT_EQ(written.size(), 10u);
  EXPECT_EQ(cellText(expected[9].row, expected[9].column), automation::Widen(expected[9].text));
  EXPECT_EQ(loadCases().value(expected[10].row, expected[10].column).type(), VT_EMPTY);
  // Both the eleventh cell and the part's last cell stay empty, so the part stops instead of
  // skipping the refused cell.
  EXPECT_EQ(loadCases().value(expected.back().row, expected.back().column).type(), VT_EMPTY);
}

// The chosen item's parts run one after the other: a part that fails at its
// first write ends there, and the parts after it still fill their rows.
TEST_F(OgParts, TheDispatchGoesOnAfterAPartThatFails) {
  const auto first = Expected(kParts[0]);
  // Builds an A1-style address such as "B3" from the first write. A single letter covers the
  // table's 23 columns.
  const std::u16string address =
      std::u16string(1, static_cast<char16_t>(u'A' + first[0].column - 1)) +
      automation::Widen(std::to_string(first[0].row));
  recorder().failMember(u"Range", u"Load Cases!" + address, u"Value", 1004, u"Refused");
  workbook.setControlText(u"Load Cases", u"cmbDesCod", u"ASCE-LRFD (O&G) Ser");
  workbook.library().call("FillSampleCombinations");
  // Part 1's second cell stays empty, so part 1 ended at its refused first write.
  EXPECT_EQ(loadCases().value(first[1].row, first[1].column).type(), VT_EMPTY);
  // Parts 2 to 8 still write their last cell after part 1 fails.
  for (std::size_t p = 1; p < 8; ++p) {
    SCOPED_TRACE(kParts[p].procedure);
    const auto expected = Expected(kParts[p]);
    EXPECT_EQ(cellText(expected.back().row, expected.back().column),
              automation::Widen(expected.back().text));
  }
}

}  // namespace
}  // namespace samples_test
