// The length of a field of the input table, case by case: a field holds what
// a cell holds, counted as the host counts. Column A, the serial number,
// holds the most any field may.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/pictures.h"
#include "tools/torvane/csv_table.h"

namespace {

// A cell counts UTF-16 units: a character past U+FFFF takes two.
TEST(InputTableFields, AFieldHoldsWhatACellHolds) {
  struct Case {
    const char* name;
    std::string serial;  // column A as the line gives it, quoted or not
    bool fits;
  };
  const auto repeated = [](std::string_view character, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += character;
    return text;
  };
  const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, two units
  const Case cases[] = {
      {"32,767 letters", std::string(32767, 'x'), true},
      {"32,768 letters", std::string(32768, 'x'), false},
      {"32,767 two-byte letters", repeated("\xC3\xA9", 32767), true},
      {"32,767 three-byte characters", repeated("\xE2\x82\xAC", 32767), true},
      {"32,768 three-byte characters", repeated("\xE2\x82\xAC", 32768), false},
      {"16,384 characters past U+FFFF", repeated(clef, 16384), false},
      {"16,383 of them and one letter", repeated(clef, 16383) + "x", true},
      // A doubled quote is one character of the field.
      {"quoted, 32,766 letters and a quote", "\"" + std::string(32766, 'x') + "\"\"\"", true},
      {"quoted, 32,767 letters and a quote", "\"" + std::string(32767, 'x') + "\"\"\"", false},
  };
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("torvane-fields-" + std::to_string(::getpid()) + ".csv");
  for (const Case& c : cases) {
    test_support::WriteBytes(file, "1,2001,DL,101,1.4\n" + c.serial + ",2002\n");
    const auto table = torvane_cli::ReadCsvTable(file);
    if (c.fits) {
      EXPECT_EQ(table.error, "") << c.name;
      ASSERT_EQ(table.rows.size(), 2u) << c.name;
      EXPECT_EQ(table.rows[1].fields[1], "2002") << c.name;
    } else {
      EXPECT_EQ(
          table.error,
          file.string() + ":2: a field of more than 32,767 characters, more than a cell holds")
          << c.name;
    }
  }
  std::filesystem::remove(file);
}

}  // namespace
