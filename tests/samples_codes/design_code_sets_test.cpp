// The eight design-code sample sets: how many cells each writes, in which
// order and with which kinds of value, and what chosen rows hold.
#include "samples/design_code_sets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace torvane::samples {
namespace {

using enum DesignCodeSet;

// Hands WriteDesignCodeSet a visitor that appends each write to a vector, so the result keeps
// every write in the order the writer reports it.
std::vector<CellWrite> WritesOf(DesignCodeSet set) {
  std::vector<CellWrite> writes;
  WriteDesignCodeSet(set, [&writes](const CellWrite& write) { writes.push_back(write); });
  return writes;
}

// The cells of the input table as the writes leave them; unwritten cells are
// absent, so a later set shows what it leaves alone.
class Sheet {
 public:
  // Each write replaces whatever the cell held, so applying two sets in turn leaves the second
  // set's cells over the first and the first set's other cells untouched.
  void Apply(DesignCodeSet set) {
    for (const CellWrite& write : WritesOf(set)) cells_[{write.row, write.column}] = write;
  }

  // Columns A to N of a row, separated by blanks; "." stands for a cell that
  // was never written.
  std::string Row(int row) const {
    std::string line;
    // Columns 1 to 14 are A to N. For example, row 3 of FillAsdSample renders as "1 1001 DL 101
    // 1.0" followed by nine dots.
    for (int column = 1; column <= 14; ++column) {
      if (column > 1) line += ' ';
      const auto cell = cells_.find({row, column});
      if (cell == cells_.end()) {
        line += '.';
      } else if (cell->second.kind == CellWrite::Kind::Integer) {
        // Integer cells print as their number and text cells as their text, so "1.0" and "1" stay
        // distinct, as the spot rows rely on.
        line += std::to_string(cell->second.number);
      } else {
        line += cell->second.text;
      }
    }
    return line;
  }

 private:
  // Keyed by (row, column). A missing key means the cell was never written, which Row shows as
  // ".".
  std::map<std::pair<int, int>, CellWrite> cells_;
};

// The expected shape of one set. Rows start at 3, so combination n sits on row n + 2, and writes
// counts every cell the set writes.
struct SetFacts {
  DesignCodeSet set;
  std::string_view procedure;
  std::int16_t base;
  std::int16_t combinations;
  std::size_t writes;
  std::string_view last_factor;  // slot 4 of the last row, the last write
};

// Needs exactly one entry per set in kDesignCodeSets, and the first test asserts this. For
// example, FillAsdSample has 22 combinations, so its last row is 24 and it makes 197 writes.
constexpr SetFacts kFacts[] = {
    {FillAsdSample, "FillAsdSample", 1000, 22, 197, "1"},
    {FillAsdFactorSample, "FillAsdFactorSample", 2000, 31, 269, "0.7"},
    {FillUnitFactorSample, "FillUnitFactorSample", 1000, 31, 269, "1.0"},
    {FillLrfdSample, "FillLrfdSample", 2000, 22, 197, "1"},
    {FillIbcAsdSample, "FillIbcAsdSample", 1000, 32, 283, "0.7"},
    {FillIbcLrfdSample, "FillIbcLrfdSample", 2000, 22, 203, "1"},
    {FillIsAsdSample, "FillIsAsdSample", 1000, 32, 283, "0.8"},
    {FillIsLsmSample, "FillIsLsmSample", 2000, 32, 283, "1.2"},
};

TEST(DesignCodeSets, EachSetHasItsLengthBaseWriteCountAndEnds) {
  // Checked first so that a set added to kDesignCodeSets without an entry here fails instead of
  // going untested.
  ASSERT_EQ(std::size(kFacts), kDesignCodeSets.size());
  for (const SetFacts& facts : kFacts) {
    SCOPED_TRACE(facts.procedure);
    const DesignCodeSetTable& table = TableOf(facts.set);
    EXPECT_EQ(table.procedure, facts.procedure);
    EXPECT_EQ(table.base, facts.base);
    EXPECT_EQ(CombinationCount(table), facts.combinations);

    const std::vector<CellWrite> writes = WritesOf(facts.set);
    // Asserted before front() and back() so that a wrong or empty result stops this set's checks
    // before the ends are read.
    ASSERT_EQ(writes.size(), facts.writes);
    const CellWrite& first = writes.front();
    // The first write is serial number 1 in A3.
    EXPECT_EQ(first.row, 3);
    EXPECT_EQ(first.column, 1);
    EXPECT_EQ(first.kind, CellWrite::Kind::Integer);
    EXPECT_EQ(first.number, 1);
    const CellWrite& last = writes.back();
    // The last write is the factor in column N of the last row, since the final column group (L to
    // N) is written last and row by row.
    EXPECT_EQ(last.row, facts.combinations + 2);
    EXPECT_EQ(last.column, 14);
    EXPECT_EQ(last.kind, CellWrite::Kind::Text);
    EXPECT_EQ(last.text, facts.last_factor);

    Sheet sheet;
    sheet.Apply(facts.set);
    // For example, FillAsdSample gives "22 1022", so row 24 must begin "22 1022 DL 101 ".
    const std::string last_numbers =
        std::to_string(facts.combinations) + " " + std::to_string(facts.base + facts.combinations);
    EXPECT_TRUE(sheet.Row(facts.combinations + 2).starts_with(last_numbers + " DL 101 "));
  }
}

// Serial and combination numbers are integers, every other cell a text; each
// cell is written once, only in columns A to N of the set's rows; the writes go
// column group by column group, and within a group row by row.
TEST(DesignCodeSets, WritesAreOncePerCellInColumnGroupOrderWithTheirKinds) {
  // Indexed by column, with index 0 unused. A–D form group 0, E group 1, F–H group 2, I–K group 3
  // and L–N group 4.
  constexpr int kGroupOfColumn[] = {0, 0, 0, 0, 0, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  for (const SetFacts& facts : kFacts) {
    SCOPED_TRACE(facts.procedure);
    std::map<std::pair<int, int>, int> times_written;
    // Starts below any real group so the first write always compares greater.
    std::pair<int, int> previous{-1, 0};  // group, position within the group
    for (const CellWrite& write : WritesOf(facts.set)) {
      ASSERT_GE(write.row, 3);
      ASSERT_LE(write.row, facts.combinations + 2);
      ASSERT_GE(write.column, 1);
      ASSERT_LE(write.column, 14);
      ++times_written[{write.row, write.column}];

      const int serial = write.row - 2;
      if (write.column == 1) {
        EXPECT_EQ(write.kind, CellWrite::Kind::Integer);
        EXPECT_EQ(write.number, serial);
      } else if (write.column == 2) {
        EXPECT_EQ(write.kind, CellWrite::Kind::Integer);
        EXPECT_EQ(write.number, facts.base + serial);
      } else {
        EXPECT_EQ(write.kind, CellWrite::Kind::Text);
        EXPECT_FALSE(write.text.empty());
      }

      const std::pair<int, int> position{kGroupOfColumn[write.column],
                                         write.row * 16 + write.column};
      // Strictly increasing, so a write that goes back to an earlier group, row or column fails
      // here.
      EXPECT_LT(previous, position) << "row " << write.row << " column " << write.column;
      previous = position;
    }
    for (const auto& [cell, times] : times_written) EXPECT_EQ(times, 1);
    // Columns A to E are written on every row. The other groups are written only on some rows, so
    // they are not checked here.
    for (int row = 3; row <= facts.combinations + 2; ++row) {
      for (int column = 1; column <= 5; ++column)
        EXPECT_TRUE(times_written.contains({row, column}));
    }
  }
}

struct SpotRow {
  DesignCodeSet set;
  int row;
  std::string_view cells;  // columns A to N
};

// Rows picked across the sets, including rows with gaps. Row 24 of FillAsdSample, for example, is
// its combination 22, with F to K left unwritten.
constexpr SpotRow kSpotRows[] = {
    {FillAsdSample, 3, "1 1001 DL 101 1.0 . . . . . . . . ."},
    {FillAsdSample, 13, "11 1011 DL 101 1.0 IL 201 1.0 WL+XP 301 1.0 . . ."},
    {FillAsdSample, 24, "22 1022 DL 101 1.0 . . . . . . ELZ 2 1"},
    {FillAsdFactorSample, 5, "3 2003 DL 101 1.0 IL 201 0.75 . . . . . ."},
    {FillAsdFactorSample, 21, "19 2019 DL 101 0.6 . . . WL-ZS 308 1.0 . . ."},
    {FillAsdFactorSample, 22, "20 2020 DL 101 1.0 IL 201 0.75 WL+XP 301 0.75 . . ."},
    {FillAsdFactorSample, 32, "30 2030 DL 101 0.6 . . . . . . ELX 1 0.7"},
    {FillUnitFactorSample, 5, "3 1003 DL 101 1.0 IL 201 1.0 . . . . . ."},
    {FillUnitFactorSample, 14, "12 1012 DL 101 1.0 . . . WL+XP 301 1.0 . . ."},
    {FillUnitFactorSample, 33, "31 1031 DL 101 1.0 . . . . . . ELZ 2 1.0"},
    {FillLrfdSample, 4, "2 2002 DL 101 1.2 IL 201 1.6 . . . . . ."},
    {FillLrfdSample, 20, "18 2018 DL 101 1.2 IL 201 1.6 WL-ZS 308 0.8 . . ."},
    {FillLrfdSample, 23, "21 2021 DL 101 0.9 . . . . . . ELX 1 1"},
    {FillIbcAsdSample, 13, "11 1011 DL 101 0.6 . . . WL+XP 301 0.6 . . ."},
    {FillIbcAsdSample, 28, "26 1026 DL 101 1.0 IL 201 0.75 WL-ZS 308 0.45 . . ."},
    {FillIbcAsdSample, 29, "27 1027 DL 101 1.0 IL 201 0.75 . . . ELX 1 0.525"},
    {FillIbcLrfdSample, 5, "3 2003 DL 101 0.9 . . . WL+XP 301 1.0 . . ."},
    {FillIbcLrfdSample, 21, "19 2019 DL 101 1.2 IL 201 0.5 . . . ELX 1 1"},
    {FillIbcLrfdSample, 24, "22 2022 DL 101 0.9 . . . . . . ELZ 2 1"},
    {FillIsAsdSample, 20, "18 1018 DL 101 1.0 . . . WL-ZS 308 1.0 . . ."},
    {FillIsAsdSample, 30, "28 1028 DL 101 1.0 . . . . . . ELZ 2 1.0"},
    {FillIsAsdSample, 34, "32 1032 DL 101 1.0 IL 201 0.8 . . . ELZ 2 0.8"},
    {FillIsLsmSample, 3, "1 2001 DL 101 1.5 . . . . . . . . ."},
    {FillIsLsmSample, 24, "22 2022 DL 101 1.2 IL 201 1.2 WL-XS 304 1.2 . . ."},
    {FillIsLsmSample, 33, "31 2031 DL 101 1.2 IL 201 1.2 . . . ELX 1 1.2"},
};

TEST(DesignCodeSets, SpotRowsHoldTheirSlots) {
  for (const SpotRow& spot : kSpotRows) {
    // A fresh sheet for each spot row, so no other set's cells can show.
    Sheet sheet;
    sheet.Apply(spot.set);
    EXPECT_EQ(sheet.Row(spot.row), spot.cells)
        << TableOf(spot.set).procedure << " row " << spot.row;
  }
}

TEST(DesignCodeSets, RepeatedCombinationsAreWrittenAsTheyStand) {
  Sheet sheet;
  sheet.Apply(FillUnitFactorSample);
  // Cuts each row from "DL" onward, dropping the serial and combination numbers that differ
  // between repeated rows.
  const auto slots = [&sheet](int row) { return sheet.Row(row).substr(sheet.Row(row).find("DL")); };
  EXPECT_EQ(slots(5), slots(4));    // 1003 repeats 1002
  EXPECT_EQ(slots(32), slots(30));  // 1030 repeats 1028
  // Combinations 12 to 19 (rows 14 to 21) repeat combinations 4 to 11 (rows 6 to 13).
  for (int row = 14; row <= 21; ++row) EXPECT_EQ(slots(row), slots(row - 8));
}

// A set written over another leaves every cell it does not write as it was.
TEST(DesignCodeSets, WritingOverAnotherSetLeavesItsOtherCells) {
  Sheet sheet;
  sheet.Apply(FillIbcAsdSample);
  // FillIbcAsdSample fills rows 3 to 34 and FillAsdSample fills rows 3 to 24. Both use base 1000,
  // so columns A and B agree.
  sheet.Apply(FillAsdSample);
  // FillAsdSample writes A–E and L–N here, so IBC's F–K values (IL … 0.45) survive.
  EXPECT_EQ(sheet.Row(21), "19 1019 DL 101 1.0 IL 201 0.75 WL+XP 301 0.45 ELX 1 1");
  EXPECT_EQ(sheet.Row(24), "22 1022 DL 101 1.0 IL 201 0.75 WL-XS 304 0.45 ELZ 2 1");
  EXPECT_EQ(sheet.Row(25), "23 1023 DL 101 1.0 IL 201 0.75 WL+ZP 305 0.45 . . .");
  // Row 34 lies past FillAsdSample's last row, so it is wholly FillIbcAsdSample's.
  EXPECT_EQ(sheet.Row(34), "32 1032 DL 101 0.6 . . . . . . ELZ 2 0.7");
}

TEST(DesignCodeSets, AnUnknownSetIsRefused) {
  // A value equal to the number of sets, which the test expects to match no known set.
  const auto unknown = static_cast<DesignCodeSet>(kDesignCodeSets.size());
  EXPECT_THROW(TableOf(unknown), std::out_of_range);
  std::size_t writes = 0;
  EXPECT_THROW(WriteDesignCodeSet(unknown, [&writes](const CellWrite&) { ++writes; }),
               std::out_of_range);
  // The refusal comes before any write reaches the visitor.
  EXPECT_EQ(writes, 0u);
}

}  // namespace
}  // namespace torvane::samples
