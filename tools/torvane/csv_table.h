// Reads the input table of a calculation from a CSV file (standard quoting):
// one line per sheet row from row 3, up to 23 fields for columns A to W.
#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace torvane_cli {

using CsvRow = std::vector<std::string>;

struct CsvTable {
  std::vector<CsvRow> rows;
  std::string error;  // empty when the table was read
};

inline constexpr std::size_t kMaxRows = 500;
inline constexpr std::size_t kMaxFields = 23;
// The most characters (here: bytes) a cell of the host holds.
inline constexpr std::size_t kMaxFieldLength = 32767;

CsvTable ReadCsvTable(const std::filesystem::path& file);
// Splits CSV text into rows of fields. It stops at the first fault (a quote
// left open, a row beyond kMaxRows, a field longer than kMaxFieldLength, a row
// with more than kMaxFields fields) and gives its description in `error`;
// nothing past a row beyond the table is read.
CsvTable ParseCsv(std::istream& in);

}  // namespace torvane_cli
