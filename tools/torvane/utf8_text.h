// The front end takes UTF-8 text only: the library's texts are UTF-16, and a
// byte that is not part of a well-formed sequence has no character to become.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torvane_cli {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// "not UTF-8 text (byte N)" for the first ill-formed sequence of one line of a
// file (without its line end and its byte-order mark, as the user sees it), N
// counted from 1 within the line; empty when the line is UTF-8. A line end is
// never part of a sequence, so the lines of a file are UTF-8 when the file is.
// The readers check each line so as they reach it, before its other checks:
// the first faulty line of a file is the one named, whichever check finds it.
std::string LineTextFault(std::string_view line);

// The text without a leading byte-order mark. Editors on Windows write one at
// a file's start, and files joined end to end keep theirs at a line's start:
// the readers skip one at the start of every line.
std::string_view WithoutByteOrderMark(std::string_view text);

// How many characters a cell counts in UTF-8 text: one per code point, two for
// one past U+FFFF (a surrogate pair).
std::size_t CellCharacters(std::string_view text);

// What one byte of UTF-8 text adds to that count: one for a character's first
// byte, two for the first byte of a character past U+FFFF, none for the rest.
inline std::size_t CellCharactersOfByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return ((byte & 0xC0) != 0x80 ? 1 : 0) + (byte >= 0xF0 ? 1 : 0);
}

// One character of well-formed UTF-8 text: its code point and its bytes.
struct Utf8Character {
  char32_t code;
  std::size_t bytes;
};

// The character that starts at `at` of well-formed UTF-8 text; nothing when
// the text ends before its last byte (a reader that takes text a byte at a
// time has not reached it yet).
std::optional<Utf8Character> CharacterAt(std::string_view text, std::size_t at);

// Where a character of well-formed UTF-8 text is: its code point and the
// byte it starts at.
struct FoundCharacter {
  char32_t code;
  std::size_t at;
};

// The first character of well-formed UTF-8 text that `matches` takes, or nothing.
std::optional<FoundCharacter> FindCharacter(std::string_view text, bool (*matches)(char32_t));

// The first character of well-formed UTF-8 text that data may not hold
// (character_kinds.h), or nothing.
std::optional<char32_t> FirstRefusedCharacter(std::string_view text);

// The character that data may not hold whose last byte ends well-formed UTF-8
// text, or nothing: for a reader that takes the text a byte at a time.
std::optional<char32_t> RefusedCharacterAtEnd(std::string_view text);

}  // namespace torvane_cli
