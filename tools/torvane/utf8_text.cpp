#include "utf8_text.h"

#include <algorithm>

namespace torvane_cli {
namespace {

// A range of lead bytes, how many bytes its sequences take, and the range its
// second byte must lie in; every further byte is a plain continuation byte
// (0x80 to 0xBF). The narrower second ranges rule out overlong forms,
// surrogates and code points past U+10FFFF.
struct SequenceForm {
  unsigned char firstLead, lastLead;
  std::size_t length;
  unsigned char secondLow, secondHigh;
};

constexpr SequenceForm kSequenceForms[] = {
    {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The length of the well-formed sequence at `at`, or 0 when it is ill-formed.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const auto form = std::find_if(
      std::begin(kSequenceForms), std::end(kSequenceForms),
      [&](const SequenceForm& f) { return InRange(byte(0), f.firstLead, f.lastLead); });
  if (form == std::end(kSequenceForms)) return 0;
  if (form->length > text.size() - at) return 0;
  if (form->length > 1 && !InRange(byte(1), form->secondLow, form->secondHigh)) return 0;
  for (std::size_t i = 2; i < form->length; ++i)
    if (!InRange(byte(i), 0x80, 0xBF)) return 0;
  return form->length;
}

}  // namespace

std::optional<std::size_t> FirstInvalidByte(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) return at;
    at += length;
  }
  return std::nullopt;
}

std::string FileTextFault(std::string_view text, const std::string& source) {
  const auto invalid = FirstInvalidByte(text);
  if (!invalid) return {};
  const std::string_view before = text.substr(0, *invalid);
  const auto line = std::count(before.begin(), before.end(), '\n') + 1;
  const auto lineStart = before.rfind('\n');
  const std::size_t column =
      lineStart == std::string_view::npos ? *invalid + 1 : *invalid - lineStart;
  return source + ":" + std::to_string(line) + ": not UTF-8 text (byte " + std::to_string(column) +
         ")";
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

std::size_t CellCharacters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++count;
    if (byte >= 0xF0) ++count;
  }
  return count;
}

}  // namespace torvane_cli
