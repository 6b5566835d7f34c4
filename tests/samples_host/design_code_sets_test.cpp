// The design-code sets through their entry points, the dispatch of the chosen
// list item, and the two lists.
#include "samples/design_code_sets.h"

#include "frame/export_table.h"
#include "sample_host_fixture.h"
#include "samples/drop_down_lists.h"
#include "samples/og_sample_table.h"
#include "samples/sample_dispatch.h"

namespace samples_test {
namespace {

using torvane::samples::CellWrite;
using torvane::samples::DesignCodeSet;

struct SetCase {
  const char* procedure;
  DesignCodeSet set;
  std::size_t cells;
};

// The cell counts match the write counts in kFacts, since each set takes one host write per cell.
const SetCase kSets[] = {
    {"FillAsdSample", DesignCodeSet::FillAsdSample, 197},
    {"FillAsdFactorSample", DesignCodeSet::FillAsdFactorSample, 269},
    {"FillUnitFactorSample", DesignCodeSet::FillUnitFactorSample, 269},
    {"FillLrfdSample", DesignCodeSet::FillLrfdSample, 197},
    {"FillIbcAsdSample", DesignCodeSet::FillIbcAsdSample, 283},
    {"FillIbcLrfdSample", DesignCodeSet::FillIbcLrfdSample, 203},
    {"FillIsAsdSample", DesignCodeSet::FillIsAsdSample, 283},
    {"FillIsLsmSample", DesignCodeSet::FillIsLsmSample, 283},
};

// The library's own writer output, used as the reference for what the host must receive.
std::vector<CellWrite> Expected(DesignCodeSet set) {
  return Collect([&](const torvane::samples::CellWriteVisitor& visit) {
    torvane::samples::WriteDesignCodeSet(set, visit);
  });
}

using DesignCodeSets = SampleHost;

TEST_F(DesignCodeSets, EachSetWritesNumbersAsIntegersAndEverythingElseAsText) {
  for (const SetCase& set : kSets) {
    SCOPED_TRACE(set.procedure);
    // Cleared so that writes() sees only this procedure's calls.
    recorder().clear();
    workbook.library().call(set.procedure);
    const auto written = writes();
    const auto expected = Expected(set.set);
    ASSERT_EQ(written.size(), set.cells);
    ASSERT_EQ(expected.size(), set.cells);
    for (std::size_t i = 0; i < written.size(); ++i) {
      EXPECT_EQ(written[i].row, expected[i].row);
      EXPECT_EQ(written[i].column, expected[i].column);
      if (expected[i].kind == CellWrite::Kind::Integer) {
        // Numbers reach the host as 16-bit integers (VT_I2). The largest here, 2032, fits.
        EXPECT_EQ(written[i].value.type(), VT_I2);
        EXPECT_EQ(written[i].value.get().iVal, expected[i].number);
      } else {
        ASSERT_EQ(written[i].value.type(), VT_BSTR);
        // The BSTR is narrowed before comparing, which assumes the set texts are ASCII.
        EXPECT_EQ(automation::Narrow(automation::View(written[i].value.get().bstrVal)),
                  expected[i].text);
      }
    }
    EXPECT_EQ(written.front().row, 3);
    EXPECT_EQ(written.front().column, 1);
  }
}

// The first and last combination numbers of what an item fills.
struct ItemCase {
  const char16_t* item;
  double firstCombination;  // 0: nothing is filled
  double lastCombination;
};

TEST_F(DesignCodeSets, EveryListItemFillsItsOwnSetAfterEmptyingTheTable) {
  for (std::string_view item : torvane::samples::kDesignCodeItems) {
    const std::u16string text = automation::Widen(item);
    SCOPED_TRACE(item);
    // A value in the table's last cell (row 502, column W) shows whether the dispatch empties the
    // table before filling it.
    workbook.typeIntoCell(u"Load Cases", 502, 23, u"left over");
    workbook.setControlText(u"Load Cases", u"cmbDesCod", text);
    workbook.library().call("FillSampleCombinations");
    EXPECT_EQ(loadCases().value(502, 23).type(), VT_EMPTY);

    // What the chosen procedures write, one after the other.
    std::map<std::pair<std::int32_t, std::int32_t>, std::u16string> expected;
    for (auto procedure : torvane::samples::SelectSampleSets(std::u16string_view(text))) {
      if (auto set = torvane::samples::DesignCodeSetOf(procedure)) {
        for (const CellWrite& w : Expected(*set))
          expected[{w.row, w.column}] = w.kind == CellWrite::Kind::Integer
                                            ? automation::Widen(std::to_string(w.number))
                                            : automation::Widen(w.text);
      } else {
        // O&G parts are numbered from their enum offset. For example, OgStressPart3 gives index −
        // stress + 1 = 3. This relies on each run of parts being consecutive, with the stress run
        // after the serviceability one.
        const int index = static_cast<int>(procedure);
        const int first =
            static_cast<int>(torvane::samples::SampleProcedure::OgServiceabilityPart1);
        const int stress = static_cast<int>(torvane::samples::SampleProcedure::OgStressPart1);
        const auto rows = index >= stress
                              ? torvane::samples::OgStressPart(index - stress + 1)
                              : torvane::samples::OgServiceabilityPart(index - first + 1);
        for (const CellWrite& w :
             Collect([&](const auto& visit) { torvane::samples::WriteOgSampleRows(rows, visit); }))
          expected[{w.row, w.column}] = automation::Widen(w.text);
      }
    }
    // Every list item must select at least one procedure.
    ASSERT_FALSE(expected.empty());
    // The whole table, rows 3 to 502 and columns A to W, is compared. A cell no procedure writes
    // must read as empty text.
    for (std::int32_t row = 3; row <= 502; ++row) {
      for (std::int32_t column = 1; column <= 23; ++column) {
        const auto found = expected.find({row, column});
        const std::u16string want = found == expected.end() ? u"" : found->second;
        ASSERT_EQ(cellText(row, column), want) << row << "," << column;
      }
    }
  }
}

TEST_F(DesignCodeSets, AnItemWithoutASetOrAnUnreadableListFillsNothing) {
  workbook.setControlText(u"Load Cases", u"cmbDesCod", u"Not a design code");
  workbook.library().call("FillSampleCombinations");
  // B3 holds the first combination number, so an empty B3 means no set was written.
  EXPECT_EQ(loadCases().value(3, 2).type(), VT_EMPTY);

  // Reading cmbDesCod now fails with error 438, so even a valid item text must fill nothing.
  recorder().failMember(u"", u"", u"cmbDesCod", 438, u"No such control");
  workbook.setControlText(u"Load Cases", u"cmbDesCod", u"IS456-LSM");
  workbook.library().call("FillSampleCombinations");
  EXPECT_EQ(loadCases().value(3, 2).type(), VT_EMPTY);
}

// Every sample procedure, the dispatch included, leaves screen updating off.
TEST_F(DesignCodeSets, EverySampleFillLeavesScreenUpdatingOff) {
  int fills = 0;
  for (const auto& entry : torvane::frame::ExportTable()) {
    // Only procedures exported under a "Fill" name count, except the drop-down filler.
    if (!entry.procedure.starts_with("Fill") || entry.procedure == "FillLoadCaseDropDowns")
      continue;
    SCOPED_TRACE(entry.procedure);
    ++fills;
    // Gives the dispatch an item with a set to run.
    workbook.setControlText(u"Load Cases", u"cmbDesCod", u"IS800-ASD");
    // Reset before each call so that each procedure is seen turning updating off itself.
    workbook.application().flags().screenUpdating = true;
    workbook.library().call(entry.procedure);
    EXPECT_FALSE(workbook.application().flags().screenUpdating);
  }
  // 12 O&G parts, 8 design-code sets and the dispatch itself.
  EXPECT_EQ(fills, 12 + 8 + 1);
}

TEST_F(DesignCodeSets, TheListsAreAppendedInOrderWithoutClearing) {
  workbook.library().call("FillLoadCaseDropDowns");
  workbook.library().call("FillLoadCaseDropDowns");
  const auto& codes = loadCases().control(u"cmbDesCod")->listItems();
  const auto& comments = loadCases().control(u"cmbComCha")->listItems();
  // Two calls give 15 + 15 codes and 5 + 5 comment characters, since the lists are appended to,
  // not replaced.
  ASSERT_EQ(codes.size(), 30u);
  ASSERT_EQ(comments.size(), 10u);
  for (std::size_t i = 0; i < 15; ++i) {
    EXPECT_EQ(automation::Narrow(codes[i]), torvane::samples::kDesignCodeItems[i]);
    EXPECT_EQ(codes[i + 15], codes[i]);
  }
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(automation::Narrow(comments[i]), torvane::samples::kCommentCharacters[i]);
}

}  // namespace
}  // namespace samples_test
