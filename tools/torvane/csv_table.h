// Reads the input table of a calculation from a CSV file (standard quoting):
// one line per sheet row from row 3, up to 23 fields for columns A to W.
#pragma once

#include <filesystem>
#include <optional>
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

CsvTable ReadCsvTable(const std::filesystem::path& file);
// Splits CSV text into rows of fields; nothing when a quote is left open.
std::optional<std::vector<CsvRow>> ParseCsv(const std::string& text);

}  // namespace torvane_cli
