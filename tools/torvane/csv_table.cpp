#include "csv_table.h"

#include <fstream>
#include <sstream>

namespace torvane_cli {

std::optional<std::vector<CsvRow>> ParseCsv(const std::string& text) {
  std::vector<CsvRow> rows;
  CsvRow row;
  std::string field;
  bool quoted = false;
  bool fieldStarted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field.push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
      fieldStarted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      fieldStarted = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(std::move(field));
      rows.push_back(std::move(row));
      row.clear();
      field.clear();
      fieldStarted = false;
    } else {
      field.push_back(c);
      fieldStarted = true;
    }
  }
  if (quoted) return std::nullopt;
  if (fieldStarted || !row.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

CsvTable ReadCsvTable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, "cannot read " + file.string()};
  std::stringstream content;
  content << in.rdbuf();
  if (in.bad()) return {{}, "cannot read " + file.string()};
  auto rows = ParseCsv(content.str());
  if (!rows) return {{}, file.string() + ": a quoted field is not closed"};
  if (rows->size() > kMaxRows)
    return {{},
            file.string() + ": " + std::to_string(rows->size()) +
                " lines, the input table holds at most 500"};
  for (std::size_t i = 0; i < rows->size(); ++i) {
    if ((*rows)[i].size() > kMaxFields)
      return {{},
              file.string() + ":" + std::to_string(i + 1) + ": " +
                  std::to_string((*rows)[i].size()) + " fields, a row holds at most 23 (A to W)"};
  }
  return {std::move(*rows), ""};
}

}  // namespace torvane_cli
