#include "csv_table.h"

#include <algorithm>

#include "character_kinds.h"
#include "input_file.h"
#include "input_limits.h"
#include "line_ends.h"
#include "utf8_text.h"

namespace torvane_cli {
namespace {

constexpr InputFileKind kTableFileKind{kMaxTableFileBytes, "an input table", "--table"};
constexpr std::size_t kLoadCases = 7;
constexpr std::size_t kCombinationNumberColumn = 1;  // B
constexpr std::size_t kFirstLoadCaseColumn = 2;      // C, the first load type
constexpr std::size_t kColumnsPerLoadCase = 3;

std::string ColumnName(std::size_t column) {
  return std::string("column ") + static_cast<char>('A' + column);
}

bool IsLoadTypeColumn(std::size_t column) {
  return column >= kFirstLoadCaseColumn &&
         (column - kFirstLoadCaseColumn) % kColumnsPerLoadCase == 0;
}

// How many characters a field of a column may hold. Column A is not read by
// the calculation: it holds what a cell holds.
std::size_t MaxCharacters(std::size_t column) {
  if (column == 0) return kMaxCellCharacters;
  return IsLoadTypeColumn(column) ? kMaxLoadTypeCharacters : kMaxNumberCharacters;
}

// The words for a field longer than its column takes.
std::string TooLong(std::size_t column) {
  const std::string what = column == 0 ? std::string("a field of ") + kLongerThanACell
                           : IsLoadTypeColumn(column)
                               ? ColumnName(column) + ": a load type of more than 255 characters"
                               : ColumnName(column) + ": a number of more than 24 characters";
  return what + kCountedAsTheHostCounts;
}

// Where the reader is within a field: before its first character, in an
// unquoted field, inside quotes, or just after a quote inside quotes (the
// closing quote, or the first of a doubled one).
enum class FieldState { kStart, kUnquoted, kQuoted, kAfterQuote };

// Reads the rows a line at a time, and each line one character at a time once
// it is checked as UTF-8 text; checks each rule as soon as it can be broken.
// Blank lines (no field holds anything) are not kept: they may only follow the
// last row.
class CsvReader {
 public:
  explicit CsvReader(const std::string& source) : source_(source) {}

  CsvTable read(std::string_view text) {
    for (std::size_t at = 0; at < text.size() && fault_.empty();) {
      const std::size_t start = at;
      const std::string_view line = NextLine(text, at);
      takeLine(line);
      // The line end (the CR of CR LF) either ends the row or, inside quotes, is refused.
      if (fault_.empty() && at > start + line.size()) take(text[start + line.size()]);
    }
    if (fault_.empty() && state_ == FieldState::kQuoted) quoteOpenAt("the file's end");
    if (fault_.empty() && rowStarted_) endRow();
    if (!fault_.empty())
      return {std::move(table_.rows), source_ + ":" + std::to_string(faultLine_) + ": " + fault_};
    return std::move(table_);
  }

 private:
  // A line that is not UTF-8 text is refused as a line that holds something:
  // a blank line before it is one inside the table.
  void takeLine(std::string_view read) {
    const std::string_view line = WithoutByteOrderMark(read);
    if (std::string fault = LineTextFault(line); !fault.empty()) {
      if (beginData()) fail(std::move(fault));
      return;
    }
    for (const char c : line) {
      take(c);
      if (!fault_.empty()) return;
    }
  }

  void take(char c) {
    rowStarted_ = true;
    switch (state_) {
      case FieldState::kQuoted:
        if (c == '"') {
          state_ = FieldState::kAfterQuote;
        } else if (IsLineEndByte(c)) {
          // A field holds no line break, whether the quote closes on a later line or not.
          quoteOpenAt("the line's end (a field holds no line break)");
        } else {
          add(c);
        }
        return;
      case FieldState::kAfterQuote:
        if (c == '"') {
          add(c);
          state_ = FieldState::kQuoted;
        } else if (c != ',' && !IsLineEndByte(c)) {
          fail(ColumnName(row_.fields.size()) +
               ": text after a closing quote (a quote inside a quoted field is written \"\")");
        } else {
          endFieldOrRow(c);
        }
        return;
      case FieldState::kStart:
        if (c == '"') {
          state_ = FieldState::kQuoted;
          return;
        }
        [[fallthrough]];
      case FieldState::kUnquoted:
        // A quote after a field's first character is an ordinary character.
        if (c == ',' || IsLineEndByte(c)) {
          endFieldOrRow(c);
        } else {
          add(c);
          state_ = FieldState::kUnquoted;
        }
        return;
    }
  }

  void endFieldOrRow(char c) {
    if (c == ',') {
      endField();
    } else {
      endRow();
    }
  }

  // Adds a byte to the field.
  void add(char c) {
    if (!rowHasData_ && !beginData()) return;
    const std::size_t column = row_.fields.size();
    if (column >= kMaxFields) return fail(kTooManyFields);
    field_.push_back(c);
    if (const auto refused = RefusedCharacterAtEnd(field_))
      return fail(ColumnName(column) + ": " + RefusedCharacterFault(*refused));
    fieldCharacters_ += CellCharactersOfByte(c);
    if (fieldCharacters_ > MaxCharacters(column)) fail(TooLong(column));
  }

  // A quoted field still open at `end`: the field's line holds data.
  void quoteOpenAt(const char* end) {
    if (!rowHasData_ && !beginData()) return;
    const std::size_t column = row_.fields.size();
    if (column >= kMaxFields) return fail(kTooManyFields);
    fail(ColumnName(column) + ": a quoted field is not closed before " + end);
  }

  // The row's first character of data: the row must fit the table and follow
  // the row before it without a blank line.
  bool beginData() {
    rowHasData_ = true;
    if (table_.rows.size() == kMaxRows) {
      fail("more than 500 lines, the input table holds at most 500");
    } else if (firstBlankLine_ != 0) {
      fail("a blank line inside the table: remove it (blank lines may only follow the last row)",
           firstBlankLine_);
    }
    return fault_.empty();
  }

  // A line without data is blank however many commas it holds (spreadsheet
  // programs export a blank row as a line of commas): its fields past column
  // W are not kept.
  void endField() {
    if (row_.fields.size() < kMaxFields) {
      row_.fields.push_back(std::move(field_));
    } else if (rowHasData_) {
      return fail(kTooManyFields);
    }
    field_.clear();
    fieldCharacters_ = 0;
    state_ = FieldState::kStart;
  }

  void endRow() {
    endField();
    if (!fault_.empty()) return;
    if (!rowHasData_) {
      if (firstBlankLine_ == 0) firstBlankLine_ = line_;
    } else if (row_.fields.size() <= kCombinationNumberColumn ||
               row_.fields[kCombinationNumberColumn].empty()) {
      // The calculation ends the table at the first row without one.
      return fail(ColumnName(kCombinationNumberColumn) +
                  ": no combination number (every line with data needs one)");
    } else {
      row_.line = line_;
      table_.rows.push_back(std::move(row_));
    }
    row_ = {};
    ++line_;
    rowStarted_ = false;
    rowHasData_ = false;
  }

  void fail(std::string fault, std::size_t line = 0) {
    fault_ = std::move(fault);
    faultLine_ = line != 0 ? line : line_;
  }

  static constexpr const char* kTooManyFields =
      "more than 23 fields, a row holds at most 23 (A to W)";

  const std::string& source_;
  CsvTable table_;
  CsvRow row_{};
  std::string field_;
  std::size_t fieldCharacters_ = 0;
  FieldState state_ = FieldState::kStart;
  std::size_t line_ = 1;
  std::size_t firstBlankLine_ = 0;  // 0: no blank line since the last row
  bool rowStarted_ = false;
  bool rowHasData_ = false;
  std::string fault_;
  std::size_t faultLine_ = 0;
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

// A field of the row; a field past the row's last one is empty.
std::string_view Field(const CsvRow& row, std::size_t column) {
  return column < row.fields.size() ? std::string_view(row.fields[column]) : std::string_view{};
}

// The first number column of the row that does not hold a number, or empty.
std::string NumberFault(const CsvRow& row) {
  static const std::vector<std::size_t> columns = NumberColumns();
  for (const std::size_t column : columns) {
    const std::string_view field = Field(row, column);
    if (field.empty() || IsDecimalNumber(field)) continue;
    return ColumnName(column) + ": not a number (" + NumberColumnMeaning(column) + ")";
  }
  return {};
}

// A load case counts only when its factor is given: one with a type or a load
// number but no factor is switched off and left out. What the calculation
// would print wrong or not at all is refused: a factor without its load number,
// which would leave the factor line's number-factor pairs out of step, pairing
// factors with the wrong loads, and a row where no load case has a factor,
// which would print nothing.
std::string LoadCaseFault(const CsvRow& row) {
  bool anyFactor = false;
  for (std::size_t loadCase = 0; loadCase < kLoadCases; ++loadCase) {
    const std::size_t type = kFirstLoadCaseColumn + loadCase * kColumnsPerLoadCase;
    const std::size_t number = type + 1;
    const std::size_t factor = type + 2;
    if (Field(row, factor).empty()) continue;
    if (Field(row, number).empty())
      return ColumnName(factor) + ": a factor without a load number (give load case " +
             std::to_string(loadCase + 1) + " its load number in " + ColumnName(number) +
             ", or leave the factor empty to leave the load case out)";
    anyFactor = true;
  }
  if (anyFactor) return {};
  return "no load case has a factor, so nothing would be printed for combination " +
         std::string(Field(row, kCombinationNumberColumn)) +
         " (a load case counts only when its factor is given)";
}

}  // namespace

CsvTable ParseCsv(std::string_view text, const std::string& source) {
  return CsvReader(source).read(text);
}

std::string CheckRows(const CsvTable& table, const std::string& source) {
  for (const CsvRow& row : table.rows) {
    std::string fault = NumberFault(row);
    if (fault.empty()) fault = LoadCaseFault(row);
    if (!fault.empty()) return source + ":" + std::to_string(row.line) + ": " + fault;
  }
  return {};
}

CsvTable ReadCsvText(std::string_view text, const std::string& source) {
  CsvTable table = ParseCsv(text, source);
  // The rows kept come before the line of the reader's fault: a fault among
  // them is the first one.
  if (std::string rowFault = CheckRows(table, source); !rowFault.empty())
    table.error = std::move(rowFault);
  if (!table.error.empty()) table.rows.clear();
  return table;
}

CsvTable ReadCsvTable(const std::filesystem::path& file) {
  const FileText read = ReadInputFile(file, kTableFileKind);
  if (!read.error.empty()) return {{}, read.error};
  return ReadCsvText(read.text, file.string());
}

}  // namespace torvane_cli
