// The front end's checks of what it reads, case by case: UTF-8 text, the
// length of a project value, the number columns of the input table; and how
// its messages show what they repeat of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/utf8.h"
#include "support/code_points.h"
#include "tools/torvane/csv_table.h"
#include "tools/torvane/message_answers.h"
#include "tools/torvane/project_file.h"
#include "tools/torvane/shown_text.h"
#include "tools/torvane/utf8_text.h"

namespace {

using automation::FirstInvalidUtf8Byte;

TEST(Utf8Text, WellFormedTextPassesAndTheFirstIllFormedSequenceIsFound) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::size_t> invalid;
  };
  const Case cases[] = {
      {"empty", "", std::nullopt},
      {"ASCII with controls", "a\tb\r\n\x7F", std::nullopt},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", std::nullopt},
      {"the edges", "\xC2\x80\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF", std::nullopt},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "a",
       std::nullopt},
      {"overlong slash in two bytes", "a\xC0\xAF", 1},
      {"overlong in two bytes, C1", "\xC1\xBF", 0},
      {"overlong in three bytes", "\xE0\x80\xAF", 0},
      {"overlong U+07FF in three bytes", "\xE0\x9F\xBF", 0},
      {"overlong in four bytes", "\xF0\x8F\xBF\xBF", 0},
      {"first surrogate", "ab\xED\xA0\x80", 2},
      {"last surrogate", "\xED\xBF\xBF", 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"lead byte F5", "\xF5\x80\x80\x80", 0},
      {"truncated two bytes at the end", "ab\xC3", 2},
      {"truncated three bytes at the end", "\xE2\x82", 0},
      {"a lead byte swallowing a slash", "LC\xC3/01", 2},
      {"a three-byte lead before ASCII", "\xE2\x82x", 0},
      {"stray continuation byte", "a\x80", 1},
      {"continuation after a whole sequence", "\xC3\xA9\xA9", 2},
      {"FE", "\xFE", 0},
      {"FF", "a\xFF", 1},
      {"Latin-1", "M\xFCller", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstInvalidUtf8Byte(c.text), c.invalid) << c.name;
}

// Each reader checks a line as UTF-8 text when it reaches it: the fault names
// the line, counted as the readers count them, and the byte within it.
TEST(Utf8Text, BothReadersNameTheLineAndTheByteWithinIt) {
  struct Case {
    const char* name;
    std::string lineEnd;
    std::size_t linesBefore;  // good lines before the faulty one
    std::string faultyLine;
    std::size_t byte;
  };
  const Case cases[] = {
      {"LF, the last byte", "\n", 2, "xy\xFF", 3},
      {"LF, the first byte", "\n", 1, "\xFF", 1},
      {"CR LF, the first byte", "\r\n", 1, "\xFF,2002", 1},
      {"CR, the first byte", "\r", 2, "\xC0\xAF", 1},
      {"CR, a lead byte before the line end", "\r", 1, "ab\xC3", 3},
      {"line 1", "\n", 0, "\xFF", 1},
      // The byte-order mark is skipped: the bytes are counted after it.
      {"line 1 after its byte-order mark", "\r\n", 0, "\xEF\xBB\xBF,\xFF", 2},
      {"line 1, the first byte after its byte-order mark", "\r", 0, "\xEF\xBB\xBF\xFF", 1},
      {"line 1, a byte-order mark cut short", "\n", 0,
       "\xEF\xBB"
       "x",
       1},
      // Files joined end to end keep their byte-order marks: one at any line's
      // start is skipped as on line 1.
      {"a byte-order mark on line 2", "\n", 1, "\xEF\xBB\xBF\xFF", 1},
      {"a byte-order mark inside line 2 is a character", "\n", 1, "x\xEF\xBB\xBF\xFF", 5},
  };
  struct Reader {
    const char* goodLine;
    std::string (*error)(const std::string& text);
  };
  const Reader readers[] = {
      {"1,2001,DL,101,1.4",
       [](const std::string& text) { return torvane_cli::ReadCsvText(text, "f").error; }},
      {"# a comment",
       [](const std::string& text) { return torvane_cli::ParseProjectFile(text, "f").error; }},
  };
  for (const Reader& reader : readers) {
    for (const Case& c : cases) {
      std::string text;
      for (std::size_t i = 0; i < c.linesBefore; ++i) text += reader.goodLine + c.lineEnd;
      text += c.faultyLine + c.lineEnd + reader.goodLine + c.lineEnd;
      EXPECT_EQ(reader.error(text), "f:" + std::to_string(c.linesBefore + 1) +
                                        ": not UTF-8 text (byte " + std::to_string(c.byte) + ")")
          << reader.goodLine << ": " << c.name;
    }
  }
}

// What a message repeats of the user's text reaches the terminal as text: no
// control character, no byte that is not UTF-8.
TEST(ShownText, ControlCharactersAndBytesThatAreNotUtf8AreShownAsEscapes) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      // A backslash is doubled: the user's own "\u202E" is not an escape.
      {"a backslash", "table 1\\b.csv", "table 1\\\\b.csv"},
      {"a backslash, u and digits", "x\\u202E.csv", "x\\\\u202E.csv"},
      {"UTF-8 text", "M\xC3\xBCller \xE2\x82\xAC\xF0\x9D\x84\x9E",
       "M\xC3\xBCller \xE2\x82\xAC\xF0\x9D\x84\x9E"},
      {"a colour escape sequence", "cli\x1B[31mRED\x1B[0ment", "cli\\x1B[31mRED\\x1B[0ment"},
      {"a title sequence", "\x1B]0;x\x07", "\\x1B]0;x\\x07"},
      {"line breaks, TAB, NUL and DEL", std::string("a\nb\r\t\0\x7F", 7),
       "a\\x0Ab\\x0D\\x09\\x00\\x7F"},
      {"C1 controls", "\xC2\x80\xC2\x9B\xC2\x9F", "\\u0080\\u009B\\u009F"},
      {"the no-break space after them", "\xC2\xA0", "\xC2\xA0"},
      // The direction controls, which reorder the rest of a line.
      {"the right-to-left override in a path",
       "/w/x\xE2\x80\xAE"
       "fdp.exe",
       "/w/x\\u202Efdp.exe"},
      {"the embeddings, their end and the other override",
       "\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD", "\\u202A\\u202B\\u202C\\u202D"},
      {"the isolates and their end", "\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9",
       "\\u2066\\u2067\\u2068\\u2069"},
      {"the marks", "\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", "\\u200E\\u200F\\u061C"},
      // The line and paragraph separators, which start a line for a reader
      // that splits lines the Unicode way.
      {"a forged line after a line separator", "x\xE2\x80\xA8torvane: wrote evil.pdf\xE2\x80\xA9",
       "x\\u2028torvane: wrote evil.pdf\\u2029"},
      // What is drawn as nothing: a path that looks like another is shown as it is.
      {"zero-width space, non-joiner and joiner", "a\xE2\x80\x8B\xE2\x80\x8C\xE2\x80\x8D",
       "a\\u200B\\u200C\\u200D"},
      {"a byte-order mark inside a name, a word joiner", "lo\xEF\xBB\xBFgo\xE2\x81\xA0",
       "lo\\uFEFFgo\\u2060"},
      {"soft hyphen, Mongolian vowel separator, Hangul filler", "\xC2\xAD\xE1\xA0\x8E\xE1\x85\x9F",
       "\\u00AD\\u180E\\u115F"},
      {"a variation selector and a tag past U+FFFF", "x\xEF\xB8\x8F\xF3\xA0\x80\x81",
       "x\\uFE0F\\U000E0001"},
      {"their neighbours",
       "\xE2\x80\x8A\xE2\x80\xAF\xE2\x81\xB0\xD8\x9B\xEF\xBB\xBE\xF0\x9F\x98\x80",
       "\xE2\x80\x8A\xE2\x80\xAF\xE2\x81\xB0\xD8\x9B\xEF\xBB\xBE\xF0\x9F\x98\x80"},
      {"Latin-1", "M\xFCller", "M\\xFCller"},
      {"a sequence cut short, at the end and before a slash", "LC\xC3/01\xE2\x82",
       "LC\\xC3/01\\xE2\\x82"},
      {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
      {"an encoded surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      // Noncharacters, which data may not hold.
      {"noncharacters", "\xEF\xB7\x90\xEF\xBF\xBE\xF4\x8F\xBF\xBF", "\\uFDD0\\uFFFE\\U0010FFFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(torvane_cli::ShownText(c.text), c.shown) << c.name;
}

// Every character drawn as nothing is shown as an escape: Unicode's
// Default_Ignorable_Code_Point, range by range as DerivedCoreProperties.txt
// lists it (Unicode 15; ICU 72 gives the same ranges), each end of each range;
// and the characters beside the ranges are shown as they are.
TEST(ShownText, EveryDefaultIgnorableCodePointIsShownAsAnEscape) {
  struct Range {
    char32_t first;
    char32_t last;
  };
  constexpr Range kDefaultIgnorable[] = {
      {0x00AD, 0x00AD},   {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},
      {0x17B4, 0x17B5},   {0x180B, 0x180F}, {0x200B, 0x200F},   {0x202A, 0x202E},
      {0x2060, 0x206F},   {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
      {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
      {0xE0000, 0xE0FFF},
  };
  const auto escape = [](char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, c <= 0xFFFF ? "\\u%04X" : "\\U%08X", static_cast<unsigned>(c));
    return std::string(text);
  };
  for (const Range& range : kDefaultIgnorable) {
    const char32_t middle = range.first + (range.last - range.first) / 2;
    for (const char32_t c : {range.first, middle, range.last})
      EXPECT_EQ(torvane_cli::ShownText("a" + test_support::Utf8Of(c) + "b"), "a" + escape(c) + "b")
          << escape(c);
  }
  // The neighbours of the ranges, but U+2029 (a paragraph separator) and
  // U+DFFFF (a noncharacter), which are shown as escapes for what they are.
  constexpr char32_t kNeighbours[] = {
      0x00AC, 0x00AE, 0x034E, 0x0350, 0x061B,  0x061D,  0x115E,  0x1161,  0x17B3,  0x17B6, 0x180A,
      0x1810, 0x200A, 0x2010, 0x205F, 0x2070,  0x3163,  0x3165,  0xFDFF,  0xFE10,  0xFEFE, 0xFF00,
      0xFF9F, 0xFFA1, 0xFFEF, 0xFFF9, 0x1BC9F, 0x1BCA4, 0x1D172, 0x1D17B, 0xE1000,
  };
  for (const char32_t c : kNeighbours)
    EXPECT_EQ(torvane_cli::ShownText("a" + test_support::Utf8Of(c) + "b"),
              "a" + test_support::Utf8Of(c) + "b")
        << escape(c);
}

// A message box's text on the terminal: the library's CR LF ends a line; a
// path of the user's that it repeats shows its line breaks as escapes, so that
// it never starts a line, and so does a lone CR or LF.
TEST(TerminalText, OnlyTheLibrarysLineEndsEndLines) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string shown;
  };
  const std::vector<std::string> paths = {"/w\r\nx: y", "/w\r\nx: y/logo\n.png", "/v\r"};
  const Case cases[] = {
      {"the library's lines", u"Saved at:\r\n/a\\b.pdf\r\n", "Saved at:\n/a\\\\b.pdf\n"},
      {"a lone LF and CR", u"a\nb\rc", "a\\x0Ab\\x0Dc"},
      {"a path with CR LF after the library's CR LF", u"at:\r\n/w\r\nx: y\\LC0.pdf",
       "at:\n/w\\x0D\\x0Ax: y\\\\LC0.pdf"},
      {"the longest path repeated", u"/w\r\nx: y/logo\n.png\r\n",
       "/w\\x0D\\x0Ax: y/logo\\x0A.png\n"},
      {"a path ending in CR before the library's CR LF", u"/v\r\r\nz", "/v\\x0D\nz"},
      {"a control character and UTF-8", u"\x1B[2J M\u00FCller", "\\x1B[2J M\xC3\xBCller"},
      {"a right-to-left override in the library's text", u"at:\r\n/w/\u202Efdp\\LC0.pdf",
       "at:\n/w/\\u202Efdp\\\\LC0.pdf"},
      {"a line separator in the library's text", u"at:\r\n/w/\u2028x\\LC0.pdf",
       "at:\n/w/\\u2028x\\\\LC0.pdf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(torvane_cli::TerminalText(c.text, paths), c.shown) << c.name;
}

// The lines of a project file are checked in order, each as UTF-8 text first:
// the first faulty line is named, whichever check finds it.
TEST(ProjectFileLines, TheFirstFaultyLineIsNamedAcrossTheUtf8Check) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"client\nlocation = M\xFC\n",
       "p.txt:1: a line needs `field = value`, and this one has no '=': it starts with \"client\""},
      {"client = A\tB\r\xFF\r", "p.txt:1: client: a control character (U+0009)"},
      {"client = M\xFC\ncolour = red\n", "p.txt:1: not UTF-8 text (byte 11)"},
      {"# caf\xE9\nclient\n", "p.txt:1: not UTF-8 text (byte 6)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(torvane_cli::ParseProjectFile(c.text, "p.txt").error, c.error) << c.text;
}

// A cell counts UTF-16 units: a character past U+FFFF takes two.
TEST(ProjectFileValues, AValueHoldsWhatACellHolds) {
  struct Case {
    const char* name;
    std::string value;
    bool fits;
  };
  const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, two units
  std::string clefs;
  for (int i = 0; i < 16384; ++i) clefs += clef;
  std::string accents;
  for (int i = 0; i < 32767; ++i) accents += "\xC3\xA9";
  const Case cases[] = {
      {"32,767 letters", std::string(32767, 'x'), true},
      {"32,768 letters", std::string(32768, 'x'), false},
      {"32,767 two-byte letters", accents, true},
      {"16,384 characters past U+FFFF", clefs, false},
      {"16,383 of them and one letter", clefs.substr(clef.size()) + "x", true},
  };
  for (const Case& c : cases) {
    for (const std::string& line : {"client = " + c.value, "revision1 = 1|" + c.value + "|a|b|c"}) {
      const auto project = torvane_cli::ParseProjectFile("# one value\n" + line + "\n", "p.txt");
      if (c.fits) {
        EXPECT_EQ(project.error, "") << c.name;
      } else {
        EXPECT_EQ(project.error,
                  "p.txt:2: a value of more than 32,767 characters, more than a cell holds (a "
                  "character past U+FFFF, an emoji say, counts twice)")
            << c.name;
      }
    }
  }
}

TEST(InputTableColumns, NumbersTakeASignAndADecimalPointAndTextGoesInTheTypes) {
  struct Case {
    std::string line;
    std::string fault;  // empty: the line is taken
  };
  const auto emptyFields = [](std::size_t count) { return std::string(count, ','); };
  const Case cases[] = {
      {"1,2001,DL,101,1.4", ""},
      {"x,+2001,any text: 1.4,-101,.5,IL,201.,+1.6", ""},
      {"1,2001,DL,101,1.4" + emptyFields(18), ""},
      {"1,\"2001\",\"D,L\",101,1.4", ""},
      {",2001,,101,0", ""},
      {"1,abc", "column B: not a number (the combination number)"},
      {"1,2001,DL,1e3,1.4", "column D: not a number (the load number of load case 1)"},
      {"1,2001,DL,101, 1.4", "column E: not a number (the factor of load case 1)"},
      {"1,2001,DL,101,1.2.3", "column E: not a number (the factor of load case 1)"},
      {"1,2001,DL,101,+", "column E: not a number (the factor of load case 1)"},
      {"1,2001,DL,101,.", "column E: not a number (the factor of load case 1)"},
      {"1,2001,DL,101,0x1F", "column E: not a number (the factor of load case 1)"},
      {"1,2001" + emptyFields(19) + "WL,-",
       "column V: not a number (the load number of load case 7)"},
      {"1,2001" + emptyFields(21) + "1/5", "column W: not a number (the factor of load case 7)"},
  };
  for (const Case& c : cases) {
    const auto table = torvane_cli::ParseCsv(
        "1,2001,DL,101,1.4\n\"2\",2002,DL,101,1.2\r\n3,2003,DL,101,1.0\r" + c.line, "t.csv");
    ASSERT_EQ(table.error, "") << c.line;
    EXPECT_EQ(table.rows.back().line, 4u) << c.line;
    EXPECT_EQ(torvane_cli::CheckRows(table, "t.csv"), c.fault.empty() ? "" : "t.csv:4: " + c.fault)
        << c.line;
  }
}

}  // namespace
