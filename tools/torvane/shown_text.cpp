#include "shown_text.h"

#include <cstdio>

#include "platform/automation/utf8.h"
#include "utf8_text.h"

namespace torvane_cli {
namespace {

// The lead byte of the two-byte UTF-8 sequences of U+0080 to U+00BF; the C1
// controls are those whose second byte is below 0xA0.
constexpr unsigned char kC1LeadByte = 0xC2;
constexpr unsigned char kFirstAfterC1 = 0xA0;

void AppendEscape(std::string& shown, const char* format, unsigned code) {
  char escape[8];
  std::snprintf(escape, sizeof escape, format, code);
  shown += escape;
}

// Appends well-formed UTF-8 text, its control characters escaped.
void AppendWellFormed(std::string& shown, std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (IsControlByte(text[at])) {
      AppendEscape(shown, "\\x%02X", byte);
    } else if (byte == kC1LeadByte && static_cast<unsigned char>(text[at + 1]) < kFirstAfterC1) {
      AppendEscape(shown, "\\u%04X", static_cast<unsigned char>(text[++at]));
    } else {
      shown += text[at];
    }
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
