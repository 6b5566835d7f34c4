// The front end's rules for the table and the project file, case by case:
// quoting as spreadsheet programs read it, no control characters, fields that
// fit a header, a contiguous numbered table, line ends, revision numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/code_points.h"
#include "tools/torvane/csv_table.h"
#include "tools/torvane/project_file.h"

namespace {

using torvane_cli::ParseCsv;
using torvane_cli::ParseProjectFile;

// The text of column `column` (0 for A) of each row read.
std::vector<std::string> Column(const torvane_cli::CsvTable& table, std::size_t column) {
  std::vector<std::string> texts;
  for (const auto& row : table.rows)
    texts.push_back(column < row.fields.size() ? row.fields[column] : "<none>");
  return texts;
}

TEST(CsvQuoting, AQuoteOpensAQuotedFieldOnlyAsItsFirstCharacter) {
  struct Case {
    std::string text;
    std::vector<std::string> loadTypes;  // column C of each row
  };
  const Case cases[] = {
      {"1,2001,PIPE 6\",101,1.4\n2,2002,PIPE 8\",102,1.2\n", {"PIPE 6\"", "PIPE 8\""}},
      {"1,2001,6\" \"x\",101,1.4\n", {"6\" \"x\""}},
      {"1,2001,\"D,L\",101,1.4\n", {"D,L"}},
      {"1,2001,\"say \"\"hi\"\"\",101\n", {"say \"hi\""}},
      {"1,2001,\"\"\"\"\n", {"\""}},
      {"1,2001,\"\",101\n", {""}},
      {"1,\"2001\",\"DL\"", {"DL"}},
  };
  for (const Case& c : cases) {
    const auto table = ParseCsv(c.text, "t.csv");
    ASSERT_EQ(table.error, "") << c.text;
    EXPECT_EQ(Column(table, 2), c.loadTypes) << c.text;
  }
  // The quote in each load type leaves the line breaks and commas after it alone.
  const auto pipes = ParseCsv(cases[0].text, "t.csv");
  EXPECT_EQ(Column(pipes, 3), (std::vector<std::string>{"101", "102"}));
  EXPECT_EQ(Column(pipes, 4), (std::vector<std::string>{"1.4", "1.2"}));
}

TEST(CsvRefusals, EachFaultNamesItsLineAndColumn) {
  struct Case {
    const char* name;
    std::string text;
    std::string error;  // after "t.csv:"
  };
  const auto row = [](const std::string& columnC) { return "1,2001," + columnC + ",101,1.4\n"; };
  // A good first row: the rows read before a fault are checked too.
  const std::string first = row("DL");
  std::string full;
  for (int i = 1; i <= 500; ++i) full += std::to_string(i) + ",2001,DL,101,1\n";
  const Case cases[] = {
      {"text after a closing quote", first + row("\"DL\"x"),
       "2: column C: text after a closing quote"},
      {"a blank after a closing quote", row("\"DL\" "), "1: column C: text after a closing quote"},
      {"an open quote", "1,2001,\"DL",
       "1: column C: a quoted field is not closed before the file's end"},
      // A field holds no line break: a quote still open at a line's end is
      // named so, whether it closes on a later line or never does.
      {"LF in a quoted load type", row("\"D\nL\""),
       "1: column C: a quoted field is not closed before the line's end (a field holds no line "
       "break)"},
      {"CR in a quoted load type", row("\"D\rL\""),
       "1: column C: a quoted field is not closed before the line's end"},
      {"an open quote before LF", first + "2,\"2002\n3,2003,DL,101,1.4\n",
       "2: column B: a quoted field is not closed before the line's end"},
      {"an open quote before CR LF", "\"1,2001,DL,101,1.4\r\n",
       "1: column A: a quoted field is not closed before the line's end"},
      {"an open quote in a 24th field", "1,2001" + std::string(22, ',') + "\"x\n",
       "1: more than 23 fields"},
      {"an open quote after a blank line", first + "\n\"\n", "2: a blank line inside the table"},
      {"NUL", row(std::string("D\0L", 3)), "1: column C: a control character (U+0000)"},
      {"TAB", row("D\tL"), "1: column C: a control character (U+0009)"},
      {"DEL", row("D\x7FL"), "1: column C: a control character (U+007F)"},
      {"DEL in a quoted combination number", "1,\"2001\x7F\",DL,101,1.4\n",
       "1: column B: a control character (U+007F)"},
      // The C1 controls, two bytes each in UTF-8, quoted or not.
      {"CSI and NEL in a load type",
       row("D\xC2\x9B"
           "2J\xC2\x85X"),
       "1: column C: a control character (U+009B)"},
      {"NEL in a quoted load type", row("\"D\xC2\x85L\""),
       "1: column C: a control character (U+0085)"},
      {"U+0080 first in column A", "\xC2\x80,2001\n", "1: column A: a control character (U+0080)"},
      {"U+009F last in a factor", first + "2,2002,DL,101,1.4\xC2\x9F\n",
       "2: column E: a control character (U+009F)"},
      {"US in column A", "\x1F,2001\n", "1: column A: a control character (U+001F)"},
      {"ESC in a factor", "1,2001,DL,101,\x1B\n", "1: column E: a control character (U+001B)"},
      // What a reader that splits lines the Unicode way would read as a forged
      // factor line, and what reorders a header on screen: refused, since an
      // escape would change the data.
      {"line separators around a forged factor line",
       "1,2001,DL\xE2\x80\xA8"
       "101 9.9\xE2\x80\xA8*,101,1.4\n",
       "1: column C: a line or paragraph separator (U+2028)"},
      {"a paragraph separator in a quoted load type", row("\"D\xE2\x80\xA9L\""),
       "1: column C: a line or paragraph separator (U+2029)"},
      {"a right-to-left override in a load type", first + row("D\xE2\x80\xAEL"),
       "2: column C: a direction control (U+202E)"},
      {"a right-to-left isolate in column A", "\xE2\x81\xA7x,2001\n",
       "1: column A: a direction control (U+2067)"},
      {"an Arabic letter mark in a factor", "1,2001,DL,101,1.4\xD8\x9C\n",
       "1: column E: a direction control (U+061C)"},
      {"a blank line before a row", first + "\n2,2002\n",
       "2: a blank line inside the table: remove it"},
      {"a line of empty fields before a row", first + ",,\"\"\n\n2,2002\n",
       "2: a blank line inside the table"},
      {"a blank first line", "\r\n1,2001\n", "1: a blank line inside the table"},
      {"a line of 31 empty fields before a row", first + std::string(30, ',') + "\n2,2002\n",
       "2: a blank line inside the table"},
      {"load cases without a number", "1,,DL,101,1.2\n",
       "1: column B: no combination number (every line with data needs one)"},
      {"a serial number alone", first + "2\n", "2: column B: no combination number"},
      {"a blank in column B", "1, \n", "1: column B: not a number"},
      {"row 501", full + "501,2501\n", "501: more than 500 lines"},
      {"a row after 500 and a blank line", full + "\n502,2502\n", "502: more than 500 lines"},
      {"a 24th field", "1,2001" + std::string(22, ',') + "x\n", "1: more than 23 fields"},
      // What would print nothing or print a factor beside the wrong load.
      {"a numbered line alone", "1,2001\n",
       "1: no load case has a factor, so nothing would be printed for combination 2001 (a load "
       "case counts only when its factor is given)"},
      {"load cases without factors", "1,2001,DL,101,1.4\n2,2002,DL,101,,IL,201,,,,\n",
       "2: no load case has a factor, so nothing would be printed for combination 2002"},
      {"a factor without a load number", "1,2001,DL,101,1.2,IL,,1.6\n",
       "1: column H: a factor without a load number (give load case 2 its load number in column "
       "G, or leave the factor empty to leave the load case out)"},
      {"the seventh factor without a load number",
       "1,2001,DL,101,1.2" + std::string(15, ',') + ",WL,,1\n",
       "1: column W: a factor without a load number (give load case 7 its load number in column V"},
      {"a factor without a type or a load number", "1,2001,,,1.4\n",
       "1: column E: a factor without a load number"},
      {"a letter in a factor before a missing load number", "1,2001,DL,,x\n",
       "1: column E: not a number"},
      // The lines are checked in order, whichever check finds the fault.
      {"a factor without a load number before an open quote", "1,2001,DL,,1.2\n2,\"2002\n",
       "1: column E: a factor without a load number"},
      {"a factor without a load number before a line that is not UTF-8",
       "1,2001,DL,,1.2\n2,2002,D\xC9,101,1.0\n", "1: column E: a factor without a load number"},
      {"a control character before a line that is not UTF-8", "1,2001,D\tL,101,1.4\r\xFF\r",
       "1: column C: a control character (U+0009)"},
      {"a line that is not UTF-8 before a factor without a load number",
       "1,2001,D\xC9,101,1.0\r\n2,2002,DL,,1.2\r\n", "1: not UTF-8 text (byte 9)"},
      {"a blank line before a line that is not UTF-8", "1,2001,DL,101,1.4\n\n\xFF\n",
       "2: a blank line inside the table"},
      {"a line that is not UTF-8 after 500 rows", full + "\xFF\n", "501: more than 500 lines"},
  };
  for (const Case& c : cases) {
    const auto table = torvane_cli::ReadCsvText(c.text, "t.csv");
    EXPECT_EQ(table.error.rfind("t.csv:" + c.error, 0), 0u) << c.name << ": " << table.error;
  }
}

TEST(CsvRows, LinesEndAtLfCrLfOrCrAndBlankLinesAfterTheLastRowAreLeftOut) {
  std::string full;
  for (int i = 1; i <= 500; ++i) full += std::to_string(i) + "," + std::to_string(2000 + i) + "\n";
  struct Case {
    std::string text;
    std::vector<std::string> numbers;
  };
  const Case cases[] = {
      {"1,2001\r2,2002\r\n3,2003\n", {"2001", "2002", "2003"}},
      {"1,2001\n\n\r\n,,\n\"\",\"\"\n\r", {"2001"}},
      // Spreadsheet programs export a blank row as a comma for each column.
      {"1,2001\r\n" + std::string(30, ',') + "\r\n" + std::string(23, ',') + "\"\"", {"2001"}},
      {"\n\n", {}},
  };
  for (const Case& c : cases) {
    const auto table = ParseCsv(c.text, "t.csv");
    ASSERT_EQ(table.error, "") << c.text;
    EXPECT_EQ(Column(table, 1), c.numbers) << c.text;
  }
  // A byte-order mark at a line's start, as in files joined end to end, is skipped.
  const auto joined = ParseCsv(
      "\xEF\xBB\xBF"
      "1,2001\n\xEF\xBB\xBF"
      "2,2002\n",
      "t.csv");
  ASSERT_EQ(joined.error, "");
  EXPECT_EQ(Column(joined, 0), (std::vector<std::string>{"1", "2"}));
  const auto whole = ParseCsv(full + "\n,,,\n\n", "t.csv");
  ASSERT_EQ(whole.error, "");
  ASSERT_EQ(whole.rows.size(), 500u);
  EXPECT_EQ(whole.rows.back().line, 500u);
  EXPECT_EQ(whole.rows.back().fields[1], "2500");
}

// A header joins the comment, the combination number and each load case's
// factor and type into one cell: a load type holds 255 characters, as a cell
// counts them, and a number 24; column A, which the calculation does not
// read, what a cell holds.
TEST(CsvFieldLengths, EachColumnTakesWhatItsHeaderPartHolds) {
  struct Case {
    const char* name;
    std::size_t column;
    std::string field;
    std::string error;  // empty: taken
  };
  const std::string accent = "\xC3\xA9";
  const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, two units
  std::string accents, clefs;
  for (int i = 0; i < 255; ++i) accents += accent;
  for (int i = 0; i < 128; ++i) clefs += clef;
  std::string euros, manyClefs;
  for (int i = 0; i < 32767; ++i) euros += "\xE2\x82\xAC";
  for (int i = 0; i < 16384; ++i) manyClefs += clef;
  const Case cases[] = {
      {"A at 32,767", 0, std::string(32767, '7'), ""},
      {"A at 32,768", 0, std::string(32768, '7'), "a field of more than 32,767 characters"},
      {"A at 32,767 three-byte characters", 0, euros, ""},
      {"A at 16,384 characters past U+FFFF", 0, manyClefs, "a field of more than 32,767"},
      {"C at 255", 2, std::string(255, 'x'), ""},
      {"C at 256", 2, std::string(256, 'x'), "column C: a load type of more than 255 characters"},
      {"C at 255 two-byte letters", 2, accents, ""},
      {"C at 256 two-byte letters", 2, accents + accent, "column C: a load type of more than"},
      {"C at 128 characters past U+FFFF", 2, clefs,
       "column C: a load type of more than 255 characters (a character past U+FFFF, an emoji say, "
       "counts twice)"},
      {"U at 256", 20, std::string(256, 'x'), "column U: a load type of more than 255"},
      {"B at 24", 1, std::string(24, '1'), ""},
      {"B at 25", 1, std::string(25, '1'), "column B: a number of more than 24 characters"},
      {"D at 25", 3, std::string(25, '1'), "column D: a number of more than 24 characters"},
      {"E at 24", 4, "-" + std::string(21, '1') + ".5", ""},
      {"W at 25", 22, std::string(25, '1'), "column W: a number of more than 24 characters"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> fields(23);
    fields[1] = "2001";
    fields[c.column] = c.field;
    std::string line = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i) line += "," + fields[i];
    const auto table = ParseCsv(line + "\n", "t.csv");
    if (c.error.empty()) {
      EXPECT_EQ(table.error, "") << c.name;
    } else {
      EXPECT_EQ(table.error.rfind("t.csv:1: " + c.error, 0), 0u) << c.name << ": " << table.error;
    }
  }
}

TEST(ProjectFileLines, LinesEndAtLfCrLfOrCr) {
  for (const std::string text :
       {"client = A\rmember-designation = M1\r", "client = A\r\n\r\nmember-designation = M1",
        "# a\rclient = A\n\rmember-designation = M1\n"}) {
    const auto project = ParseProjectFile(text, "p.txt");
    ASSERT_EQ(project.error, "");
    const std::vector<std::pair<std::u16string, std::string>> expected = {{u"txtCliNam", "A"},
                                                                          {u"txtMemDes", "M1"}};
    EXPECT_EQ(project.headerTexts, expected);
  }
  EXPECT_EQ(ParseProjectFile("client = A\rB\n", "p.txt").error,
            "p.txt:2: a line needs `field = value`, and this one has no '=': it starts with \"B\"");
  EXPECT_EQ(ParseProjectFile("client = A\r\n\r\ncolour = red\r\n", "p.txt").error,
            "p.txt:3: unknown field \"colour\"");
}

TEST(ProjectFileValues, AControlCharacterIsRefusedNamingTheField) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {std::string("client = A\0B\n", 13), "p.txt:1: client: a control character (U+0000)"},
      {"\nlocation = A\tB\n", "p.txt:2: location: a control character (U+0009)"},
      {"client = A\x7F\n", "p.txt:1: client: a control character (U+007F)"},
      {"revision2 = 1 | A\x1B | d | c | d\n", "p.txt:1: revision2: a control character (U+001B)"},
      // In a field's name too, which the message cannot repeat.
      {"cli\x1B[31mRED\x1B[0ment = x\n", "p.txt:1: the field name: a control character (U+001B)"},
      {"client = A\xC2\x9B"
       "2J\n",
       "p.txt:1: client: a control character (U+009B)"},
      {"revision1 = 1 | A | d\xC2\x85 | c | d\n",
       "p.txt:1: revision1: a control character (U+0085)"},
      {"cli\xC2\x80"
       "ent = x\n",
       "p.txt:1: the field name: a control character (U+0080)"},
      // The no-break space and the letters after the C1 controls are text.
      {"client = A\xC2\xA0"
       "B\xC2\xBF\n",
       ""},
      {"cli\tent = x\n", "p.txt:1: the field name: a control character (U+0009)"},
      {"client\x7F = x\n", "p.txt:1: the field name: a control character (U+007F)"},
      // Line and paragraph separators and direction controls, as in the table.
      {"client = A\xE2\x80\xA8"
       "B\n",
       "p.txt:1: client: a line or paragraph separator (U+2028)"},
      {"revision3 = 1 | A | d | c\xE2\x80\xA9 | d\n",
       "p.txt:1: revision3: a line or paragraph separator (U+2029)"},
      {"location = \xE2\x80\xAE"
       "21-A\n",
       "p.txt:1: location: a direction control (U+202E)"},
      {"cli\xE2\x81\xA6"
       "ent = x\n",
       "p.txt:1: the field name: a direction control (U+2066)"},
      {"member-designation = M\xD8\x9C\n",
       "p.txt:1: member-designation: a direction control (U+061C)"},
      // Blanks around a value are not part of it.
      {"client =\tA\t\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseProjectFile(c.text, "p.txt").error, c.error) << c.text;
}

// A line that an editor shows as blank or as two lines (VT, NEL, a line
// separator) is named for the character, before its shape is read; a comment
// holds none either.
TEST(ProjectFileLines, ARefusedCharacterIsNamedBeforeTheLinesShape) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"client = A\n\xC2\x85\n", "p.txt:2: a control character (U+0085)"},
      {"client = A\n\x0B\n", "p.txt:2: a control character (U+000B)"},
      {"\x0C\n", "p.txt:1: a control character (U+000C)"},
      {"\xC2\x85# a comment\n", "p.txt:1: a control character (U+0085)"},
      {"# a comment\xC2\x85\nclient = A\n", "p.txt:1: a control character (U+0085)"},
      {"\xE2\x80\xA8\n", "p.txt:1: a line or paragraph separator (U+2028)"},
      {"client\xC2\x85\n", "p.txt:1: a control character (U+0085)"},
      {"client \xC2\x85= A\n", "p.txt:1: the field name: a control character (U+0085)"},
      // A revision's value before its count of fields.
      {"revision1 = 1 | A\xC2\x85\n", "p.txt:1: revision1: a control character (U+0085)"},
      // TAB is a blank: in a comment, and around a line.
      {"# a\tcomment\n\tclient = A\t\n", ""},
      {"client\tA\n",
       "p.txt:1: a line needs `field = value`, and this one has no '=': it starts with "
       "\"client\tA\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseProjectFile(c.text, "p.txt").error, c.error) << c.text;
}

// A noncharacter is refused wherever a control character is: the PDF's text
// takes none. Each end of each range (U+FDD0 to U+FDEF, the last two code
// points of each of the 17 planes); the code points beside them are text.
TEST(Noncharacters, EachEndOfEachRangeIsRefusedInTheTableAndTheProjectFile) {
  std::vector<char32_t> noncharacters = {0xFDD0, 0xFDEF};
  for (char32_t plane = 0; plane <= 0x10; ++plane) {
    noncharacters.push_back(plane << 16 | 0xFFFE);
    noncharacters.push_back(plane << 16 | 0xFFFF);
  }
  const auto name = [](char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return std::string(text);
  };
  for (const char32_t c : noncharacters) {
    const std::string x = test_support::Utf8Of(c);
    const std::string fault = "a noncharacter (" + name(c) + ")";
    EXPECT_EQ(ParseCsv("1,2001,D" + x + "L,101,1.4\n", "t.csv").error,
              "t.csv:1: column C: " + fault);
    EXPECT_EQ(ParseCsv(x + "1,2001,DL,101,1.4\n", "t.csv").error, "t.csv:1: column A: " + fault);
    EXPECT_EQ(ParseProjectFile("client = A" + x + "B\n", "p.txt").error,
              "p.txt:1: client: " + fault);
    EXPECT_EQ(ParseProjectFile("revision1 = 1 | A | d | c" + x + " | d\n", "p.txt").error,
              "p.txt:1: revision1: " + fault);
    EXPECT_EQ(ParseProjectFile("cli" + x + "ent = x\n", "p.txt").error,
              "p.txt:1: the field name: " + fault);
    EXPECT_EQ(ParseProjectFile("# a comment " + x + "\n", "p.txt").error, "p.txt:1: " + fault);
  }
  for (const char32_t c : {0xFDCF, 0xFDF0, 0xFFFD, 0x10000, 0x1FFFD, 0x20000, 0x10FFFD}) {
    const std::string x = test_support::Utf8Of(static_cast<char32_t>(c));
    EXPECT_EQ(ParseCsv("1,2001,D" + x + "L,101,1.4\n", "t.csv").error, "") << name(c);
    EXPECT_EQ(ParseProjectFile("client = A" + x + "B\n# " + x + "\n", "p.txt").error, "")
        << name(c);
  }
}

// Files joined end to end keep their byte-order marks: one at any line's
// start is skipped. A line that looks blank or like a comment (behind a
// zero-width space, a no-break space, U+2003 or U+3000, which are no blanks)
// is named by what it starts with, with '=' or without.
TEST(ProjectFileLines, AByteOrderMarkStartingALineIsSkippedAndALineWithoutEqualsIsShown) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string bom = "\xEF\xBB\xBF";
  const std::string noEquals = "p.txt:2: a line needs `field = value`, and this one has no '=': ";
  const Case cases[] = {
      {"client = A\n" + bom + "# joined\n" + bom + "location = B\n", ""},
      {bom + "client = A\n" + bom + "\n" + bom + "location = B\n", ""},
      {"client = A\n\xE2\x80\x8B\n", noEquals + "it starts with U+200B, \"\xE2\x80\x8B\""},
      {"client = A\n\xC2\xA0# a comment\n",
       noEquals + "it starts with U+00A0, \"\xC2\xA0# a comment\""},
      {"client = A\n\xE3\x80\x80\n", noEquals + "it starts with U+3000, \"\xE3\x80\x80\""},
      {"client = A\n" + bom + bom + "# two marks\n",
       noEquals + "it starts with U+FEFF, \"" + bom + "# two marks\""},
      {"client = A\n\xC2\xA0# default: client = B\n",
       "p.txt:2: unknown field starting with U+00A0, \"\xC2\xA0# default: client\""},
      {"client = A\n\xE2\x80\x83# default: client = B\n",
       "p.txt:2: unknown field starting with U+2003, \"\xE2\x80\x83# default: client\""},
      {"client = A\n\xE3\x80\x80# default: client = B\n",
       "p.txt:2: unknown field starting with U+3000, \"\xE3\x80\x80# default: client\""},
      {"client = A\n= B\n", "p.txt:2: unknown field \"\""},
      // Behind a known name, or inside it: text pasted from a web page.
      {"client = A\nclient\xC2\xA0= B\n",
       "p.txt:2: unknown field holding U+00A0 as its character 7, \"client\xC2\xA0\""},
      {"client = A\nproject\xE3\x80\x80title = B\n",
       "p.txt:2: unknown field holding U+3000 as its character 8, \"project\xE3\x80\x80title\""},
      {"client = A\nr\xC3\xA9vision1\xC2\xA0= B\n",
       "p.txt:2: unknown field holding U+00E9 as its character 2, \"r\xC3\xA9vision1\xC2\xA0\""},
      // Twenty characters are shown, a character past U+FFFF as one; of an
      // unknown field's name too, where it holds a character other than ASCII
      // past them.
      {"client = A\nmember-designation-of-the-column\xC2\xA0= B\n",
       "p.txt:2: unknown field holding U+00A0 as its character 33, \"member-designation-o...\""},
      {"client = A\nclient A, a line of no field\n",
       noEquals + "it starts with \"client A, a line of ...\""},
      {"client = A\n\xC3\xA9" + std::string(18, 'e') + "\xF0\x9D\x84\x9E\n",
       noEquals + "it starts with U+00E9, \"\xC3\xA9" + std::string(18, 'e') +
           "\xF0\x9D\x84\x9E\""},
      {"client = A\n\xC3\xA9" + std::string(19, 'e') + "\xF0\x9D\x84\x9E\n",
       noEquals + "it starts with U+00E9, \"\xC3\xA9" + std::string(19, 'e') + "...\""},
  };
  for (const Case& c : cases) {
    const auto project = ParseProjectFile(c.text, "p.txt");
    EXPECT_EQ(project.error, c.error) << c.text;
    if (c.error.empty()) {
      const std::vector<std::pair<std::u16string, std::string>> expected = {{u"txtCliNam", "A"},
                                                                            {u"txtLocGri", "B"}};
      EXPECT_EQ(project.headerTexts, expected) << c.text;
    }
  }
}

// The PDF is named after the designation with ".pdf": a file name holds 255
// bytes, so the designation holds 251, counted in UTF-8.
TEST(ProjectFileValues, AMemberDesignationHoldsWhatNamesThePdf) {
  const std::string eAcute = "\xC3\xA9";
  std::string twoByteCharacters;
  for (int i = 0; i < 126; ++i) twoByteCharacters += eAcute;
  const std::string refused =
      "p.txt:1: member-designation: more than 251 bytes (UTF-8), too long to name the PDF: a "
      "file name holds 255 bytes, \".pdf\" included";
  const std::pair<std::string, std::string> cases[] = {
      {std::string(251, 'B'), ""},
      {std::string(252, 'B'), refused},
      {twoByteCharacters.substr(2) + "B", ""},
      {twoByteCharacters, refused},
      // Only the designation names a file.
      {"", ""},
  };
  for (const auto& [designation, error] : cases)
    EXPECT_EQ(ParseProjectFile("member-designation = " + designation + "\n", "p.txt").error, error)
        << designation.size();
  EXPECT_EQ(ParseProjectFile("client = " + std::string(252, 'B') + "\n", "p.txt").error, "");
}

TEST(ProjectFileRevisions, ARevisionNumberIsAWholeNumberUpTo32767InDigitsOrEmpty) {
  struct Case {
    const char* number;
    bool taken;
  };
  const Case cases[] = {
      {"", true},      {"0", true},
      {"7", true},     {"007", true},
      {"32767", true}, {"32768", false},
      {"A", false},    {"P01", false},
      {"1.5", false},  {"0x10", false},
      {"-1", false},   {"+1", false},
      {"1 2", false},  {"99999999999999999999999", false},
  };
  for (const Case& c : cases) {
    const auto project = ParseProjectFile(
        "revision1 = " + std::string(c.number) + " | X | 02-03-2026 | Y | 04-03-2026\n", "p.txt");
    EXPECT_EQ(project.error,
              c.taken ? ""
                      : "p.txt:1: revision1: the revision number must be a whole number from 0 to "
                        "32,767 in digits, or empty")
        << c.number;
  }
}

}  // namespace
