#include "shown_text.h"

#include <algorithm>
#include <cstdio>

#include "platform/automation/utf8.h"
#include "utf8_text.h"

namespace torvane_cli {
namespace {

// The characters that set the direction of the text after them (marks,
// embeddings, overrides and isolates): a terminal that follows them shows the
// rest of the line reordered, a path's or a message's words among it.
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

bool IsDirectionControl(char32_t c) {
  return std::ranges::any_of(kDirectionControls, [c](const CodeRange& range) {
    return c >= range.first && c <= range.last;
  });
}

void AppendEscape(std::string& shown, const char* format, unsigned code) {
  char escape[8];
  std::snprintf(escape, sizeof escape, format, code);
  shown += escape;
}

// Appends well-formed UTF-8 text, its control and direction characters
// escaped: one byte as \xNN, the others as \uNNNN.
void AppendWellFormed(std::string& shown, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = *CharacterAt(text, at);
    const auto code = static_cast<unsigned>(character.code);
    if (!IsControlCharacter(character.code) && !IsDirectionControl(character.code)) {
      shown += text.substr(at, character.bytes);
    } else {
      AppendEscape(shown, character.bytes == 1 ? "\\x%02X" : "\\u%04X", code);
    }
    at += character.bytes;
  }
}

}  // namespace

std::string ShownText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const std::size_t invalid = automation::FirstInvalidUtf8Byte(text).value_or(text.size());
    AppendWellFormed(shown, text.substr(0, invalid));
    if (invalid == text.size()) break;
    AppendEscape(shown, "\\x%02X", static_cast<unsigned char>(text[invalid]));
    text.remove_prefix(invalid + 1);
  }
  return shown;
}

}  // namespace torvane_cli
