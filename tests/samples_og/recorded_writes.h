// Records the cell writes of sample rows, so that tests can compare them with
// the published tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "samples/og_sample_table.h"

namespace torvane::samples::og_test {

// Column number of a sheet column letter A to Z.
constexpr std::int16_t Col(char letter) {
  return static_cast<std::int16_t>(letter - 'A' + 1);
}

// One written cell, its text copied.
struct Recorded {
  std::int16_t row;
  std::int16_t column;
  std::string text;
  bool operator==(const Recorded&) const = default;
};

inline std::string Describe(const Recorded& w) {
  std::string cell(1, static_cast<char>('A' + w.column - 1));
  return cell + std::to_string(w.row) + " = \"" + w.text + "\"";
}

inline void PrintTo(const Recorded& w, std::ostream* out) {
  *out << Describe(w);
}

// The writes of the rows in the order the writer offers them. Every sample
// write is a text; anything else fails the test that asked.
inline std::vector<Recorded> RecordWrites(std::span<const OgSampleRow> rows) {
  std::vector<Recorded> writes;
  WriteOgSampleRows(rows, [&writes](const CellWrite& write) {
    EXPECT_EQ(write.kind, CellWrite::Kind::Text);
    writes.push_back({write.row, write.column, std::string(write.text)});
  });
  return writes;
}

// 64-bit FNV-1a over "row,column,text\n" of every write, in order.
inline std::uint64_t Digest(const std::vector<Recorded>& writes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const Recorded& w : writes) {
    const std::string line =
        std::to_string(w.row) + "," + std::to_string(w.column) + "," + w.text + "\n";
    for (unsigned char byte : line) {
      hash ^= byte;
      hash *= 0x100000001b3ULL;
    }
  }
  return hash;
}

}  // namespace torvane::samples::og_test
