// The lines of the files the front end reads: a line ends at LF, CR LF or CR,
// as editors and spreadsheet programs on each system write them; CR LF is one
// line end. Every reader and every message that names a line counts lines so.
#pragma once

#include <cstddef>
#include <string_view>

namespace torvane_cli {

// True for the bytes that end a line: LF and CR.
inline bool IsLineEndByte(char c) {
  return c == '\n' || c == '\r';
}

// The length of the line end at `at` in `text`: 2 for CR LF, 1 for a CR or an
// LF alone, 0 for any other byte.
std::size_t LineEndLength(std::string_view text, std::size_t at);

// The next line of `text` from `at`, without its line end; `at` moves past
// the line end.
std::string_view NextLine(std::string_view text, std::size_t& at);

}  // namespace torvane_cli
