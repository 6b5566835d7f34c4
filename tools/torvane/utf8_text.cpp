#include "utf8_text.h"

#include <cstdio>

#include "platform/automation/utf8.h"

namespace torvane_cli {

std::string LineTextFault(std::string_view line) {
  const auto invalid = automation::FirstInvalidUtf8Byte(line);
  if (!invalid) return {};
  return "not UTF-8 text (byte " + std::to_string(*invalid + 1) + ")";
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

std::size_t CellCharacters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += CellCharactersOfByte(c);
  return count;
}

std::string ControlCharacterFault(char c) {
  char code[5];
  std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(static_cast<unsigned char>(c)));
  return std::string("a control character (U+") + code + ")";
}

}  // namespace torvane_cli
