// The front end takes UTF-8 text only: the library's texts are UTF-16, and a
// byte that is not part of a well-formed sequence has no character to become.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torvane_cli {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The offset of the first byte of the first ill-formed sequence (an overlong
// form, a surrogate, a code point past U+10FFFF, a truncated sequence, a stray
// continuation byte, 0xFE or 0xFF), or nothing when the text is UTF-8.
std::optional<std::size_t> FirstInvalidByte(std::string_view text);

// "SOURCE:LINE: not UTF-8 text (byte N)" for the first ill-formed sequence of a
// file's text, N counted from 1 within its line; empty when the text is UTF-8.
std::string FileTextFault(std::string_view text, const std::string& source);

// The text without a leading byte-order mark (editors on Windows write one).
std::string_view WithoutByteOrderMark(std::string_view text);

// How many characters a cell counts in UTF-8 text: one per code point, two for
// one past U+FFFF (a surrogate pair).
std::size_t CellCharacters(std::string_view text);

}  // namespace torvane_cli
