#include "csv_table.h"

#include <algorithm>

#include "input_file.h"
#include "input_limits.h"
#include "utf8_text.h"

namespace torvane_cli {
namespace {

constexpr InputFileKind kTableFileKind{kMaxTableFileBytes, "an input table"};
constexpr std::size_t kLoadCases = 7;
constexpr std::size_t kCombinationNumberColumn = 1;  // B
constexpr std::size_t kFirstLoadCaseColumn = 2;      // C, the first load type
constexpr std::size_t kColumnsPerLoadCase = 3;

// Builds the rows one character at a time and checks each limit as soon as
// it can be passed. The text is UTF-8 already.
class CsvBuilder {
 public:
  explicit CsvBuilder(const std::string& source) : source_(source) {}

  // Adds a byte to the field; false when the field grew too long.
  bool add(char c) {
    begin();
    field_.push_back(c);
    fieldCharacters_ += CellCharactersOfByte(c);
    return fieldCharacters_ <= kMaxCellCharacters;
  }
  // Ends the field; false when the row has too many fields.
  bool endField() {
    begin();
    row_.fields.push_back(std::move(field_));
    field_.clear();
    fieldCharacters_ = 0;
    return row_.fields.size() <= kMaxFields;
  }
  // Ends the row; false when the row has too many fields.
  bool endRow() {
    if (!endField()) return false;
    table_.rows.push_back(std::move(row_));
    row_ = {};
    started_ = false;
    ++line_;
    return true;
  }
  void beginQuote() { begin(); }
  // A line break inside a quoted field.
  void quotedLineBreak() { ++line_; }
  // Whether the next character would begin a row beyond the table.
  bool tableFull() const { return !started_ && table_.rows.size() == kMaxRows; }

  CsvTable fail(std::string_view error) const {
    return {
        {},
        source_ + ":" + std::to_string(started_ ? row_.line : line_) + ": " + std::string(error)};
  }
  CsvTable finish() {
    if (started_ && !endRow()) return fail(kTooManyFields);
    return std::move(table_);
  }
  static constexpr std::string_view kTooManyFields =
      "more than 23 fields, a row holds at most 23 (A to W)";
  static constexpr std::string_view kTableFull =
      "more than 500 lines, the input table holds at most 500";
  std::string tooLong() const { return std::string("a field of ") + kLongerThanACell; }

 private:
  void begin() {
    if (!started_) row_.line = line_;
    started_ = true;
  }

  const std::string& source_;
  CsvTable table_;
  CsvRow row_{};
  std::string field_;
  std::size_t fieldCharacters_ = 0;
  std::size_t line_ = 1;
  bool started_ = false;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits with an optional sign and an optional decimal point: "2001", "-1.6",
// "+.5", "1.".
bool IsDecimalNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  return whole.size() + fraction.size() > 0 && std::ranges::all_of(whole, IsDigit) &&
         std::ranges::all_of(fraction, IsDigit);
}

// What a number column of the table holds, by its index from column A.
std::string NumberColumnMeaning(std::size_t column) {
  if (column == kCombinationNumberColumn) return "the combination number";
  const std::size_t offset = column - kFirstLoadCaseColumn;
  const std::string loadCase = std::to_string(offset / kColumnsPerLoadCase + 1);
  return offset % kColumnsPerLoadCase == 1 ? "the load number of load case " + loadCase
                                           : "the factor of load case " + loadCase;
}

std::vector<std::size_t> NumberColumns() {
  std::vector<std::size_t> columns{kCombinationNumberColumn};
  for (std::size_t loadCase = 0; loadCase < kLoadCases; ++loadCase) {
    const std::size_t type = kFirstLoadCaseColumn + loadCase * kColumnsPerLoadCase;
    columns.push_back(type + 1);
    columns.push_back(type + 2);
  }
  return columns;
}

}  // namespace

CsvTable ParseCsv(std::string_view text, const std::string& source) {
  CsvBuilder builder(source);
  bool quoted = false;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at++];
    const bool more = at < text.size();
    if (!quoted && builder.tableFull()) return builder.fail(CsvBuilder::kTableFull);
    if (quoted) {
      if (c == '"' && more && text[at] == '"') {
        ++at;
        if (!builder.add('"')) return builder.fail(builder.tooLong());
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') builder.quotedLineBreak();
        if (!builder.add(c)) return builder.fail(builder.tooLong());
      }
    } else if (c == '"') {
      quoted = true;
      builder.beginQuote();
    } else if (c == ',') {
      if (!builder.endField()) return builder.fail(CsvBuilder::kTooManyFields);
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && more && text[at] == '\n') ++at;
      if (!builder.endRow()) return builder.fail(CsvBuilder::kTooManyFields);
    } else if (!builder.add(c)) {
      return builder.fail(builder.tooLong());
    }
  }
  if (quoted) return builder.fail("a quoted field is not closed");
  return builder.finish();
}

std::string CheckNumberColumns(const CsvTable& table, const std::string& source) {
  static const std::vector<std::size_t> columns = NumberColumns();
  for (const CsvRow& row : table.rows) {
    for (const std::size_t column : columns) {
      if (column >= row.fields.size()) break;
      const std::string& field = row.fields[column];
      if (field.empty() || IsDecimalNumber(field)) continue;
      return source + ":" + std::to_string(row.line) + ": column " +
             static_cast<char>('A' + column) + ": not a number (" + NumberColumnMeaning(column) +
             ")";
    }
  }
  return {};
}

CsvTable ReadCsvTable(const std::filesystem::path& file) {
  const std::string source = file.string();
  const FileText read = ReadInputFile(file, kTableFileKind);
  if (!read.error.empty()) return {{}, read.error};
  if (std::string fault = FileTextFault(read.text, source); !fault.empty())
    return {{}, std::move(fault)};
  CsvTable table = ParseCsv(WithoutByteOrderMark(read.text), source);
  if (table.error.empty()) table.error = CheckNumberColumns(table, source);
  if (!table.error.empty()) table.rows.clear();
  return table;
}

}  // namespace torvane_cli
