/*
 * Decodes well-formed UTF-8 text for the readers: naming a line's first ill-formed byte, skipping
 * a byte-order mark, counting cell characters and finding characters that data may not hold.
 * CharacterAt assumes well-formed input, so a reader runs LineTextFault on a line before the other
 * calls.
 */
#include "utf8_text.h"

#include "character_kinds.h"
#include "platform/automation/utf8.h"

namespace torvane_cli {

std::string LineTextFault(std::string_view line) {
  const auto invalid = automation::FirstInvalidUtf8Byte(line);
  if (!invalid) return {};
  // An ill-formed byte at offset 0 is reported as byte 1.
  return "not UTF-8 text (byte " + std::to_string(*invalid + 1) + ")";
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

std::size_t CellCharacters(std::string_view text) {
  std::size_t count = 0;
  // For example, U+1F600 (F0 9F 98 80) counts 2, as a surrogate pair.
  for (const char c : text) count += CellCharactersOfByte(c);
  return count;
}

std::optional<Utf8Character> CharacterAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte gives the length and the first bits; each byte after it six more.
  const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // For example, lead byte 0xE2 at offset 5 of 6 bytes needs 3 bytes, so it yields nothing.
  if (at + bytes > text.size()) return std::nullopt;
  constexpr unsigned char kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
  // For example, C3 A9: 0xC3 & 0x1F = 0x03, then 0x03 << 6 | 0x29 = 0xE9, that is é.
  char32_t code = lead & kLeadBits[bytes - 1];
  for (std::size_t i = 1; i < bytes; ++i)
    code = code << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return Utf8Character{code, bytes};
}

std::optional<FoundCharacter> FindCharacter(std::string_view text, bool (*matches)(char32_t)) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Character> character = CharacterAt(text, at);
    // A last character cut short ends the search unmatched.
    if (!character) break;
    if (matches(character->code)) return FoundCharacter{character->code, at};
    at += character->bytes;
  }
  return std::nullopt;
}

std::optional<char32_t> FirstRefusedCharacter(std::string_view text) {
  const auto found = FindCharacter(text, IsRefusedInData);
  if (!found) return std::nullopt;
  return found->code;
}

std::optional<char32_t> RefusedCharacterAtEnd(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // The last character starts at the last byte that is no continuation byte.
  std::size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  const std::optional<Utf8Character> last = CharacterAt(text, start);
  // The byte found may start a character that runs past the text's end; it counts only when it
  // ends exactly at the end.
  if (!last || start + last->bytes != text.size() || !IsRefusedInData(last->code))
    return std::nullopt;
  return last->code;
}

}  // namespace torvane_cli
