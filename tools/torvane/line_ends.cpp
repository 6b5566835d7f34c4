/*
 * Splits text into lines at CR LF, CR or LF; NextLine finds each line's end and steps past it by
 * LineEndLength, so CR LF counts once.
 */
#include "line_ends.h"

#include <algorithm>

namespace torvane_cli {

std::size_t LineEndLength(std::string_view text, std::size_t at) {
  if (at >= text.size() || !IsLineEndByte(text[at])) return 0;
  return text.substr(at).starts_with("\r\n") ? 2 : 1;
}

std::string_view NextLine(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  // With no line end left, npos clamps to the text's size: the last line needs no line end, and
  // LineEndLength there gives 0.
  const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
  at = end + LineEndLength(text, end);
  return text.substr(start, end - start);
}

}  // namespace torvane_cli
