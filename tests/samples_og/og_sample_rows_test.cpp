// Spot rows of the oil-and-gas sample parts, cell by cell, among them the
// rows whose slots are written only in part.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "samples/og_sample_table.h"
#include "samples_og/recorded_writes.h"

namespace torvane::samples {
namespace {

using og_test::Col;
using og_test::Recorded;

// One expected row: which table it comes from (stress or serviceability), the part number, the
// sheet row, and every cell the writer must put in that row.
struct SpotRow {
  bool stress;
  int part;
  std::int16_t row;
  // The cells are listed in writing order, with columns ascending. A column left out of the list
  // must stay unwritten: for example, row 73 of serviceability part 3 lists S, T, V and W but no
  // U.
  std::vector<std::pair<char, const char*>> cells;  // column letter, text
};

// Records every write of the whole part, then keeps those on `spot.row` in the order they were
// offered. A row outside the part yields an empty vector, so that spot fails unless it lists no
// cells.
std::vector<Recorded> WritesOfRow(const SpotRow& spot) {
  // `stress` picks the table. The part number then selects that part's rows.
  const auto rows = spot.stress ? OgStressPart(spot.part) : OgServiceabilityPart(spot.part);
  std::vector<Recorded> writes;
  for (Recorded& w : og_test::RecordWrites(rows)) {
    // The recorded vector is a temporary that lives until the loop ends. Moving each matching
    // element out of it is therefore sound and spares copying its text.
    if (w.row == spot.row) writes.push_back(std::move(w));
  }
  return writes;
}

// The whole vectors are compared. An extra cell, a missing cell, a changed text or a different
// order each fail the spot.
TEST(OgSampleRows, SpotRowsHoldExactlyTheirListedCells) {
  // Slot k's type, number and factor sit three columns apart from C onward, so slot 7 is U, V and
  // W. Part 4's row 105 ends with type U alone. Part 8's row 204 has numbers and factors but no
  // types in columns F, I, L and O.
  const SpotRow spots[] = {
      // Five full slots; slots 6 and 7 not written.
      {false,
       1,
       3,
       {{'B', "1001"},
        {'C', "NOL-X"},
        {'D', "8"},
        {'E', "1"},
        {'F', "NOL-Z"},
        {'G', "9"},
        {'H', "1"},
        {'I', "DL"},
        {'J', "11"},
        {'K', "1"},
        {'L', "TL+"},
        {'M', "15"},
        {'N', "1"},
        {'O', "EEL"},
        {'P', "21"},
        {'Q', "1"}}},
      // Slot 7 has a number and a factor but no type.
      {false, 3, 73, {{'B', "1071"}, {'C', "DL"},     {'D', "8"},    {'E', "-1"},  {'F', "EEL"},
                      {'G', "9"},    {'H', "1"},      {'I', "EOL"},  {'J', "11"},  {'K', "1"},
                      {'L', "THX"},  {'M', "12"},     {'N', "0.75"}, {'O', "THZ"}, {'P', "13"},
                      {'Q', "0.75"}, {'R', "WL(+X)"}, {'S', "15"},   {'T', "1"},   {'V', "21"},
                      {'W', "1"}}},
      // Slot 7 has its type alone.
      {false, 4, 105, {{'B', "1103"}, {'C', "EQX"}, {'D', "11"}, {'E', "1"},     {'F', "EQZ"},
                       {'G', "21"},   {'H', "1"},   {'I', "DL"}, {'J', "22"},    {'K', "1"},
                       {'L', "EEL"},  {'M', "31"},  {'N', "1"},  {'O', "EOL"},   {'P', "32"},
                       {'Q', "-1"},   {'R', "THX"}, {'S', "51"}, {'T', "0.625"}, {'U', "THZ"}}},
      {false, 7, 169, {{'B', "1167"},  {'C', "NOL-X"}, {'D', "1"},      {'E', "0.683"},
                       {'F', "NOL-Z"}, {'G', "3"},     {'H', "-0.205"}, {'I', "DL"},
                       {'J', "11"},    {'K', "1.037"}, {'L', "EEL"},    {'M', "12"},
                       {'N', "0.75"},  {'O', "ETL"},   {'P', "21"},     {'Q', "1.037"},
                       {'S', "22"},    {'T', "1.037"}, {'V', "31"},     {'W', "1"}}},
      {false,
       7,
       183,
       {{'B', "1181"},
        {'C', "DL"},
        {'D', "8"},
        {'E', "1"},
        {'F', "LL"},
        {'G', "9"},
        {'H', "1"},
        {'I', "LR"},
        {'J', "11"},
        {'K', "1"},
        {'L', "EEL"},
        {'M', "21"},
        {'N', "1"},
        {'O', "ETL"},
        {'P', "23"},
        {'Q', "1"},
        {'R', "WL(-Z)"}}},
      {false,
       7,
       186,
       {{'B', "1184"},
        {'C', "DL"},
        {'D', "11"},
        {'E', "1"},
        {'F', "LL"},
        {'G', "21"},
        {'H', "1"},
        {'I', "LR"},
        {'J', "23"},
        {'K', "1"},
        {'L', "EEL"},
        {'M', "51"},
        {'N', "0.3"},
        {'O', "ETL"},
        {'R', "WL(+Z)"}}},
      // The combination numbers jump from 1201 to 1701.
      {false,
       8,
       204,
       {{'B', "1701"},
        {'C', "EQX"},
        {'D', "11"},
        {'E', "1"},
        {'G', "12"},
        {'H', "0.75"},
        {'J', "21"},
        {'K', "1"},
        {'M', "53"},
        {'N', "0.234375"},
        {'P', "72"},
        {'Q', "1"}}},
      {true,
       1,
       9,
       {{'B', "2007"},
        {'C', "DL"},
        {'D', "4"},
        {'E', "0.9"},
        {'F', "EEL"},
        {'G', "21"},
        {'H', "0.9"},
        {'I', "WL(+X)"},
        {'J', "51"},
        {'K', "1"}}},
      // A short row: slot 1 whole, then load types only.
      {true,
       2,
       38,
       {{'B', "2036"},
        {'C', "NOT-X"},
        {'D', "4"},
        {'E', "1.6"},
        {'F', "NOT-Z"},
        {'I', "DL"},
        {'L', "LL"},
        {'O', "LR"},
        {'R', "TL+"},
        {'U', "EEL"}}},
      {true,
       4,
       101,
       {{'B', "2099"},
        {'C', "DL"},
        {'D', "11"},
        {'E', "1.4"},
        {'F', "WL(+Z)"},
        {'G', "9"},
        {'H', "1.4"},
        {'I', "ER"},
        {'J', "11"},
        {'K', "1.4"},
        {'M', "21"},
        {'N', "1.4"},
        {'P', "23"},
        {'Q', "1.4"}}},
  };
  for (const SpotRow& spot : spots) {
    // Names the table, part and row, so a failing comparison shows which spot it came from.
    SCOPED_TRACE((spot.stress ? "stress part " : "serviceability part ") +
                 std::to_string(spot.part) + ", row " + std::to_string(spot.row));
    std::vector<Recorded> expected;
    // The column letter turns into its sheet number through `Col`; for example, 'B' gives 2.
    for (const auto& [letter, text] : spot.cells) expected.push_back({spot.row, Col(letter), text});
    EXPECT_EQ(WritesOfRow(spot), expected);
  }
}

}  // namespace
}  // namespace torvane::samples
