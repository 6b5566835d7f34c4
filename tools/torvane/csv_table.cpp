#include "csv_table.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace torvane_cli {
namespace {

// Builds the rows one character at a time and checks each limit as soon as
// it can be passed.
class CsvBuilder {
 public:
  // Adds a character to the field; false when the field grew too long.
  bool add(char c) {
    field_.push_back(c);
    started_ = true;
    return field_.size() <= kMaxFieldLength;
  }
  // Ends the field; false when the row has too many fields.
  bool endField() {
    row_.push_back(std::move(field_));
    field_.clear();
    started_ = true;
    return row_.size() <= kMaxFields;
  }
  // Ends the row; false when the row has too many fields.
  bool endRow() {
    if (!endField()) return false;
    table_.rows.push_back(std::move(row_));
    row_.clear();
    started_ = false;
    return true;
  }
  void beginQuote() { started_ = true; }
  // Whether the next character would begin a row beyond the table.
  bool tableFull() const { return !started_ && table_.rows.size() == kMaxRows; }

  CsvTable fail(std::string error) { return {{}, std::move(error)}; }
  CsvTable finish() {
    if (started_ && !endRow()) return fail(tooManyFields());
    return std::move(table_);
  }
  std::string line() const { return "line " + std::to_string(table_.rows.size() + 1); }
  std::string tooManyFields() const {
    return line() + ": more than 23 fields, a row holds at most 23 (A to W)";
  }
  std::string tooLong() const {
    return line() + ": a field of more than 32,767 characters, more than a cell holds";
  }

 private:
  CsvTable table_;
  CsvRow row_;
  std::string field_;
  bool started_ = false;
};

}  // namespace

CsvTable ParseCsv(std::istream& in) {
  CsvBuilder builder;
  bool quoted = false;
  std::istreambuf_iterator<char> at(in);
  const std::istreambuf_iterator<char> end;
  while (at != end) {
    const char c = *at++;
    if (!quoted && builder.tableFull())
      return builder.fail("more than 500 lines, the input table holds at most 500");
    if (quoted) {
      if (c == '"' && at != end && *at == '"') {
        ++at;
        if (!builder.add('"')) return builder.fail(builder.tooLong());
      } else if (c == '"') {
        quoted = false;
      } else if (!builder.add(c)) {
        return builder.fail(builder.tooLong());
      }
    } else if (c == '"') {
      quoted = true;
      builder.beginQuote();
    } else if (c == ',') {
      if (!builder.endField()) return builder.fail(builder.tooManyFields());
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && at != end && *at == '\n') ++at;
      if (!builder.endRow()) return builder.fail(builder.tooManyFields());
    } else if (!builder.add(c)) {
      return builder.fail(builder.tooLong());
    }
  }
  if (quoted) return builder.fail("a quoted field is not closed");
  return builder.finish();
}

CsvTable ReadCsvTable(const std::filesystem::path& file) {
  const std::string cannotRead = "cannot read " + file.string();
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) return {{}, cannotRead};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, cannotRead};
  CsvTable table = ParseCsv(in);
  if (in.bad()) return {{}, cannotRead};
  if (!table.error.empty()) table.error = file.string() + ": " + table.error;
  return table;
}

}  // namespace torvane_cli
