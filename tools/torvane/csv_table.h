// Reads the input table of a calculation from a CSV file (UTF-8, a byte-order
// mark skipped, standard quoting): one line per sheet row from row 3, up to 23
// fields for columns A to W. Column A holds the row's serial number, column B
// the combination number, and each load case three columns: its load type,
// load number and factor (C to E for the first, U to W for the seventh).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace torvane_cli {

struct CsvRow {
  std::size_t line;  // the line of the file where the row starts
  std::vector<std::string> fields;
};

struct CsvTable {
  std::vector<CsvRow> rows;
  std::string error;  // empty when the table was read
};

// Reads and checks the file: see ParseCsv and CheckNumberColumns.
CsvTable ReadCsvTable(const std::filesystem::path& file);

// Splits CSV text into rows of fields. It stops at the first fault (a quote
// left open, a row beyond kMaxRows, a field longer than a cell holds, a row
// with more than kMaxFields fields) and gives it as "SOURCE:LINE: ..." in
// `error`; nothing past a row beyond the table is read.
CsvTable ParseCsv(std::string_view text, const std::string& source);

// The combination number and each load case's load number and factor are what
// the analysis program reads as numbers: digits with a sign and a decimal point
// allowed, or nothing. The first row where one is not, as
// "SOURCE:LINE: column X: ...", or empty.
std::string CheckNumberColumns(const CsvTable& table, const std::string& source);

}  // namespace torvane_cli
