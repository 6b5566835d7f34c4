// Reads the input table of a calculation from a CSV file (UTF-8, a byte-order
// mark at a line's start skipped, quoted as spreadsheet programs read it): one line per sheet row
// from row 3, up to 23 fields for columns A to W. Column A holds the row's
// serial number, column B the combination number, and each load case three
// columns: its load type, load number and factor (C to E for the first, U to W
// for the seventh). The calculation ends the table at the first row without a
// combination number, so the rows are contiguous and each is numbered; a load
// case counts only when its factor is given, so each row has one with a factor.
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

// Reads and checks the file: see ReadCsvText.
CsvTable ReadCsvTable(const std::filesystem::path& file);

// Reads and checks a file's text: ParseCsv, then CheckRows over the rows read
// before the first fault ParseCsv found, whose lines come before it. The first
// faulty line in file order is the one named, whichever check finds it; on a
// fault no rows are kept.
CsvTable ReadCsvText(std::string_view text, const std::string& source);

// Splits a file's CSV text (a byte-order mark at each line's start skipped) into rows
// of fields. A quote opens a quoted field only as the field's first character
// ("" inside is one quote); anywhere else it is an ordinary character. Lines
// end at LF, CR LF or CR. Blank lines (no field holds anything, however many
// commas) after the last row are left out. It reads the lines in order and
// stops at the first fault, giving it as "SOURCE:LINE: ..." in `error`: a line
// that is not UTF-8 text (checked first, as a line that holds something), a
// quote left open at the line's end (a field holds no line break) or at the
// file's end, text after a closing quote, a character that data may not hold
// (a control character, a line or paragraph separator, a direction control, a
// noncharacter: character_kinds.h), a field longer than its column takes, in
// UTF-16 units (column A what a cell holds, a load type
// kMaxLoadTypeCharacters, a number kMaxNumberCharacters), a row with more than
// kMaxFields fields, a row beyond kMaxRows, a row without a combination
// number, or a blank line before a row. Nothing past a row beyond the table is
// read; the rows before the fault are kept.
CsvTable ParseCsv(std::string_view text, const std::string& source);

// Checks the rows in order and gives the first fault as
// "SOURCE:LINE: ...", or empty. The combination number and each load case's
// load number and factor are what the analysis program reads as numbers: digits
// with a sign and a decimal point allowed, or nothing ("column X: not a
// number"). A factor needs its load number ("column X: a factor without a load
// number"), and a row needs a load case with a factor, without which nothing
// would be printed for it.
std::string CheckRows(const CsvTable& table, const std::string& source);

}  // namespace torvane_cli
