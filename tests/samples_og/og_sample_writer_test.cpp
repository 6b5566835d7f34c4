// The one writer of the oil-and-gas sample rows: column mapping, cells left
// alone, and the first refused write ending the walk.
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "samples/og_sample_table.h"
#include "samples_og/recorded_writes.h"

namespace torvane::samples {
namespace {

using og_test::Col;
using og_test::Recorded;

constexpr const char* kNo = kNotWritten;

// Partial slots of every kind, a gap in the middle and the last slot in use.
constexpr OgSampleRow kFixture[] = {
    {7,
     "9",
     {{"T1", "N1", "F1"},
      {kNo, "N2", "F2"},
      {"T3", kNo, kNo},
      {kNo, kNo, kNo},
      {kNo, kNo, "F5"},
      {kNo, kNo, kNo},
      {"T7", "N7", "F7"}}},
    {8, "10", {}},
};

TEST(OgSampleWriter, WritesColumnBThenEachSlotsTypeNumberFactorSkippingCellsNotWritten) {
  const std::vector<Recorded> expected = {
      {7, Col('B'), "9"},  {7, Col('C'), "T1"}, {7, Col('D'), "N1"}, {7, Col('E'), "F1"},
      {7, Col('G'), "N2"}, {7, Col('H'), "F2"}, {7, Col('I'), "T3"}, {7, Col('Q'), "F5"},
      {7, Col('U'), "T7"}, {7, Col('V'), "N7"}, {7, Col('W'), "F7"}, {8, Col('B'), "10"},
  };
  EXPECT_EQ(og_test::RecordWrites(kFixture), expected);
}

TEST(OgSampleWriter, EveryWriteIsATextWithItsRowAndColumn) {
  std::vector<CellWrite> writes;
  WriteOgSampleRows(kFixture, [&writes](const CellWrite& w) { writes.push_back(w); });
  ASSERT_FALSE(writes.empty());
  for (const CellWrite& w : writes) {
    EXPECT_EQ(w.kind, CellWrite::Kind::Text);
    EXPECT_EQ(w.number, 0);
  }
}

TEST(OgSampleWriter, NoRowsMeansNoWrites) {
  int calls = 0;
  WriteOgSampleRows({}, [&calls](const CellWrite&) { ++calls; });
  EXPECT_EQ(calls, 0);
}

// The host refuses write k: writes 1 to k - 1 have been offered, write k is the
// last one offered, the failure reaches the caller and nothing after it runs.
TEST(OgSampleWriter, TheFirstRefusedWriteEndsThePart) {
  const auto rows = OgServiceabilityPart(3);
  const std::vector<Recorded> all = og_test::RecordWrites(rows);
  std::size_t first_of_row_80 = 0;
  while (all[first_of_row_80].row != 80) ++first_of_row_80;

  for (const std::size_t refused :
       {std::size_t{0}, first_of_row_80, first_of_row_80 + 4, all.size() - 1}) {
    SCOPED_TRACE(og_test::Describe(all[refused]));
    std::vector<Recorded> offered;
    const auto refuse_one = [&](const CellWrite& w) {
      offered.push_back({w.row, w.column, std::string(w.text)});
      if (offered.size() == refused + 1) throw std::runtime_error("refused");
    };
    EXPECT_THROW(WriteOgSampleRows(rows, refuse_one), std::runtime_error);
    EXPECT_EQ(offered, std::vector<Recorded>(all.begin(), all.begin() + refused + 1));
  }
}

}  // namespace
}  // namespace torvane::samples
