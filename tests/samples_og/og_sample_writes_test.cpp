// The oil-and-gas sample parts as the host receives them: per part the cell
// count, the first and last write, and a digest of every (row, column, text)
// in writing order, the digests taken from the published tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "samples/og_sample_table.h"
#include "samples_og/recorded_writes.h"

namespace torvane::samples {
namespace {

using og_test::Col;
using og_test::Recorded;

struct PartCase {
  const char* name;
  bool stress;
  int part;
  std::size_t cells;
  Recorded first;
  Recorded last;
  std::uint64_t digest;
};

void PrintTo(const PartCase& part, std::ostream* out) {
  *out << part.name;
}

const PartCase kParts[] = {
    {"Serviceability1",
     false,
     1,
     464,
     {3, Col('B'), "1001"},
     {40, Col('N'), "0.551"},
     0xe3c17bf51ae0d802},
    {"Serviceability2",
     false,
     2,
     474,
     {41, Col('B'), "1039"},
     {67, Col('W'), "1"},
     0x82f2bc218fc66c3d},
    {"Serviceability3",
     false,
     3,
     469,
     {68, Col('B'), "1066"},
     {95, Col('T'), "0.6"},
     0x4bbb9b5bfe93ff5a},
    {"Serviceability4",
     false,
     4,
     473,
     {96, Col('B'), "1094"},
     {119, Col('W'), "1"},
     0x68ea11801611bb58},
    {"Serviceability5",
     false,
     5,
     484,
     {120, Col('B'), "1118"},
     {141, Col('W'), "-1"},
     0xc1e0e81c77067da2},
    {"Serviceability6",
     false,
     6,
     484,
     {142, Col('B'), "1140"},
     {163, Col('W'), "1"},
     0xd064ba11e4d95906},
    {"Serviceability7",
     false,
     7,
     472,
     {164, Col('B'), "1162"},
     {187, Col('R'), "WL(-Z)"},
     0x2ad1cf5cd1cf6b0a},
    {"Serviceability8",
     false,
     8,
     290,
     {188, Col('B'), "1186"},
     {205, Col('Q'), "1"},
     0x481e2fa7cc20bf59},
    {"Stress1", true, 1, 464, {3, Col('B'), "2001"}, {34, Col('W'), "-1.4"}, 0x84a8ea2df1908509},
    {"Stress2", true, 2, 464, {35, Col('B'), "2033"}, {61, Col('W'), "1.2"}, 0x0a7a71ea00fafcf7},
    {"Stress3", true, 3, 484, {62, Col('B'), "2060"}, {85, Col('W'), "1.27"}, 0x857f03a6d956155c},
    {"Stress4", true, 4, 452, {86, Col('B'), "2084"}, {110, Col('U'), "BLY"}, 0xca967da20c161b40},
};

class OgSamplePartWrites : public ::testing::TestWithParam<PartCase> {
 protected:
  std::vector<Recorded> Writes() const {
    const PartCase& p = GetParam();
    return og_test::RecordWrites(p.stress ? OgStressPart(p.part) : OgServiceabilityPart(p.part));
  }
};

TEST_P(OgSamplePartWrites, CountFirstAndLastWriteMatchTheTable) {
  const std::vector<Recorded> writes = Writes();
  ASSERT_EQ(writes.size(), GetParam().cells);
  EXPECT_EQ(writes.front(), GetParam().first);
  EXPECT_EQ(writes.back(), GetParam().last);
}

TEST_P(OgSamplePartWrites, EveryCellAndItsOrderMatchThePublishedTable) {
  EXPECT_EQ(og_test::Digest(Writes()), GetParam().digest);
}

// The rules every part's list obeys: texts only, none empty, columns B to W,
// rows ascending, column B first in each row, then strictly ascending columns.
TEST_P(OgSamplePartWrites, FollowsTheWritingOrderAndLeavesColumnAAlone) {
  const std::vector<Recorded> writes = Writes();
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const Recorded& w = writes[i];
    SCOPED_TRACE(og_test::Describe(w));
    EXPECT_FALSE(w.text.empty());
    EXPECT_GE(w.column, Col('B'));
    EXPECT_LE(w.column, Col('W'));
    if (i == 0 || writes[i - 1].row != w.row) {
      EXPECT_EQ(w.column, Col('B'));
      if (i > 0) {
        EXPECT_EQ(w.row, writes[i - 1].row + 1);
      }
    } else {
      EXPECT_GT(w.column, writes[i - 1].column);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllParts, OgSamplePartWrites, ::testing::ValuesIn(kParts),
                         [](const auto& info) { return std::string(info.param.name); });

// Each part of a table begins at the row after the last row of the part
// before it, so the table fills one unbroken block from row 3.
TEST(OgSampleTables, PartsOfATableFollowOneAnotherWithoutGapOrOverlap) {
  const auto check = [](auto part_rows, int count, int last_row) {
    int next = 3;
    for (int part = 1; part <= count; ++part) {
      const auto rows = part_rows(part);
      ASSERT_FALSE(rows.empty()) << "part " << part;
      EXPECT_EQ(rows.front().row, next) << "part " << part;
      next = rows.back().row + 1;
    }
    EXPECT_EQ(next - 1, last_row);
  };
  check(OgServiceabilityPart, kOgServiceabilityPartCount, 205);
  check(OgStressPart, kOgStressPartCount, 110);
}

TEST(OgSampleTables, PartNumbersOutsideTheTableGiveNoRows) {
  for (int part : {-1, 0, 9}) EXPECT_TRUE(OgServiceabilityPart(part).empty()) << part;
  for (int part : {-1, 0, 5}) EXPECT_TRUE(OgStressPart(part).empty()) << part;
}

// The stress-design parts 3 and 4 are published with their totals by kind of
// cell: combination numbers, load types, load numbers, load factors.
TEST(OgSampleTables, StressPartsThreeAndFourHaveTheirPublishedCellKinds) {
  struct Kinds {
    int part, combinations, types, numbers, factors;
  };
  for (const Kinds& k : {Kinds{3, 24, 166, 147, 147}, Kinds{4, 25, 121, 153, 153}}) {
    int counts[4] = {};
    for (const Recorded& w : og_test::RecordWrites(OgStressPart(k.part))) {
      ++counts[w.column == Col('B') ? 0 : 1 + w.column % 3];
    }
    EXPECT_EQ(counts[0], k.combinations) << "part " << k.part;
    EXPECT_EQ(counts[1], k.types) << "part " << k.part;
    EXPECT_EQ(counts[2], k.numbers) << "part " << k.part;
    EXPECT_EQ(counts[3], k.factors) << "part " << k.part;
  }
}

}  // namespace
}  // namespace torvane::samples
