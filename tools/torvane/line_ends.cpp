#include "line_ends.h"

#include <algorithm>

namespace torvane_cli {

std::size_t LineEndLength(std::string_view text, std::size_t at) {
  if (at >= text.size() || !IsLineEndByte(text[at])) return 0;
  return text.substr(at).starts_with("\r\n") ? 2 : 1;
}

std::string_view NextLine(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
  at = end + LineEndLength(text, end);
  return text.substr(start, end - start);
}

TextPlace PlaceOf(std::string_view text, std::size_t offset) {
  TextPlace place{1, offset + 1};
  for (std::size_t at = 0; at < text.size();) {
    NextLine(text, at);
    if (at > offset) break;
    ++place.line;
    place.byte = offset - at + 1;
  }
  return place;
}

}  // namespace torvane_cli
