#include "shown_text.h"

#include <cstdio>

#include "character_kinds.h"
#include "platform/automation/utf8.h"
#include "utf8_text.h"

namespace torvane_cli {
namespace {

// The characters a message shows as escapes: those data may not hold (they
// act on the terminal, break the line for a reader that splits lines the
// Unicode way, or reorder it), and those drawn as nothing, so that a path
// repeated is visibly the path given.
bool ShownAsEscape(char32_t c) {
  return IsRefusedInData(c) || IsDefaultIgnorable(c);
}

void AppendEscape(std::string& shown, const char* format, unsigned code) {
  char escape[16];
  std::snprintf(escape, sizeof escape, format, code);
  shown += escape;
}

// Appends well-formed UTF-8 text, the characters above escaped: one byte as
// \xNN, one of the Basic Multilingual Plane as \uNNNN, one past it as
// \UNNNNNNNN; a backslash as \\, so that an escape is never the user's own text.
void AppendWellFormed(std::string& shown, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = *CharacterAt(text, at);
    const auto code = static_cast<unsigned>(character.code);
    if (character.code == U'\\') {
      shown += "\\\\";
    } else if (!ShownAsEscape(character.code)) {
      shown += text.substr(at, character.bytes);
    } else {
      AppendEscape(shown,
                   character.bytes == 1 ? "\\x%02X"
                   : code <= 0xFFFF     ? "\\u%04X"
                                        : "\\U%08X",
                   code);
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
