#include "utf8.h"

namespace automation {
namespace {

// What a lead byte promises: how many continuation bytes follow and the range
// the first of them must lie in (the range rules out overlong forms, encoded
// surrogates and code points past U+10FFFF).
struct LeadByte {
  std::size_t continuationBytes;
  unsigned char secondLow;
  unsigned char secondHigh;
  char32_t payloadMask;
};

constexpr LeadByte kInvalidLead{0, 0, 0, 0};

constexpr LeadByte ClassifyLead(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF, 0x1F};
  if (byte == 0xE0) return {2, 0xA0, 0xBF, 0x0F};
  if (byte == 0xED) return {2, 0x80, 0x9F, 0x0F};
  if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF, 0x0F};
  if (byte == 0xF0) return {3, 0x90, 0xBF, 0x07};
  if (byte == 0xF4) return {3, 0x80, 0x8F, 0x07};
  if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF, 0x07};
  return kInvalidLead;
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0u) == 0x80u;
}

void AppendCodePoint(std::u16string& wide, char32_t code) {
  if (code < 0x10000) {
    wide.push_back(static_cast<char16_t>(code));
    return;
  }
  code -= 0x10000;
  wide.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
  wide.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

// Decodes the sequence that starts at narrow[start]; returns how many bytes it
// took. A malformed sequence appends U+FFFD and takes only the bytes that were
// a valid beginning, so the byte that broke it is read again as a lead.
std::size_t DecodeOne(std::string_view narrow, std::size_t start, std::u16string& wide) {
  const auto lead = static_cast<unsigned char>(narrow[start]);
  const LeadByte shape = ClassifyLead(lead);
  if (shape.continuationBytes == 0) {
    wide.push_back(kReplacementCharacter);
    return 1;
  }
  char32_t code = lead & shape.payloadMask;
  for (std::size_t k = 1; k <= shape.continuationBytes; ++k) {
    const std::size_t at = start + k;
    if (at >= narrow.size()) {
      wide.push_back(kReplacementCharacter);
      return k;
    }
    const auto byte = static_cast<unsigned char>(narrow[at]);
    const bool inRange =
        k == 1 ? byte >= shape.secondLow && byte <= shape.secondHigh : IsContinuation(byte);
    if (!inRange) {
      wide.push_back(kReplacementCharacter);
      return k;
    }
    code = (code << 6) | (byte & 0x3Fu);
  }
  AppendCodePoint(wide, code);
  return shape.continuationBytes + 1;
}

void AppendUtf8(std::string& narrow, char32_t code) {
  if (code < 0x80) {
    narrow.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    narrow.push_back(static_cast<char>(0xC0 | (code >> 6)));
    narrow.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    narrow.push_back(static_cast<char>(0xE0 | (code >> 12)));
    narrow.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    narrow.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    narrow.push_back(static_cast<char>(0xF0 | (code >> 18)));
    narrow.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    narrow.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    narrow.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit < 0xDC00;
}
bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit < 0xE000;
}

}  // namespace

std::u16string Widen(std::string_view narrow) {
  std::u16string wide;
  wide.reserve(narrow.size());
  for (std::size_t i = 0; i < narrow.size();) {
    const auto byte = static_cast<unsigned char>(narrow[i]);
    if (byte < 0x80) {
      wide.push_back(static_cast<char16_t>(byte));
      ++i;
    } else {
      i += DecodeOne(narrow, i, wide);
    }
  }
  return wide;
}

std::string Narrow(std::u16string_view wide) {
  std::string narrow;
  narrow.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t code = wide[i];
    if (IsHighSurrogate(code) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) {
      code = 0x10000 + ((code - 0xD800) << 10) + (wide[++i] - 0xDC00);
    } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
      code = kReplacementCharacter;
    }
    AppendUtf8(narrow, code);
  }
  return narrow;
}

}  // namespace automation
