#include "character_kinds.h"

#include <algorithm>
#include <cstdio>
#include <span>

namespace torvane_cli {
namespace {

struct CodeRange {
  char32_t first;
  char32_t last;
};

constexpr CodeRange kDirectionControls[] = {
    {0x061C, 0x061C},  // Arabic letter mark
    {0x200E, 0x200F},  // left-to-right and right-to-left marks
    {0x202A, 0x202E},  // embeddings, their end, overrides
    {0x2066, 0x2069},  // isolates and their end
};

// Unicode's Default_Ignorable_Code_Point (DerivedCoreProperties.txt).
constexpr CodeRange kDefaultIgnorables[] = {
    {0x00AD, 0x00AD},    // soft hyphen
    {0x034F, 0x034F},    // combining grapheme joiner
    {0x061C, 0x061C},    // Arabic letter mark
    {0x115F, 0x1160},    // Hangul fillers
    {0x17B4, 0x17B5},    // Khmer inherent vowels
    {0x180B, 0x180F},    // Mongolian variation selectors and vowel separator
    {0x200B, 0x200F},    // zero-width space, non-joiner, joiner; the marks
    {0x202A, 0x202E},    // embeddings, their end, overrides
    {0x2060, 0x206F},    // word joiner, invisible operators, isolates, ...
    {0x3164, 0x3164},    // Hangul filler
    {0xFE00, 0xFE0F},    // variation selectors
    {0xFEFF, 0xFEFF},    // zero-width no-break space (byte-order mark)
    {0xFFA0, 0xFFA0},    // halfwidth Hangul filler
    {0xFFF0, 0xFFF8},    // unassigned, ignorable
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical beam and slur controls
    {0xE0000, 0xE0FFF},  // tags, variation selectors supplement, ...
};

bool InRanges(std::span<const CodeRange> ranges, char32_t c) {
  return std::ranges::any_of(
      ranges, [c](const CodeRange& range) { return c >= range.first && c <= range.last; });
}

}  // namespace

bool IsDirectionControl(char32_t c) {
  return InRanges(kDirectionControls, c);
}

bool IsDefaultIgnorable(char32_t c) {
  return InRanges(kDefaultIgnorables, c);
}

std::string RefusedCharacterFault(char32_t c) {
  const char* kind = IsControlCharacter(c)           ? "a control character"
                     : IsLineOrParagraphSeparator(c) ? "a line or paragraph separator"
                     : IsNoncharacter(c)             ? "a noncharacter"
                                                     : "a direction control";
  return std::string(kind) + " (" + CodePointName(c) + ")";
}

std::string CodePointName(char32_t c) {
  char name[12];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

}  // namespace torvane_cli
