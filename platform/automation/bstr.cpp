#include "bstr.h"

#include <cstdlib>
#include <cstring>

#include "block_cache.h"
#include "live_counts.h"

namespace {

constexpr std::size_t kPrefixBytes = sizeof(std::uint32_t);

std::size_t BlockBytes(std::uint32_t length) {
  return kPrefixBytes + (std::size_t{length} + 1) * sizeof(OLECHAR);
}

}  // namespace

extern "C" {

BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length) {
  auto* block = static_cast<unsigned char*>(automation::TakeBlock(BlockBytes(length)));
  if (block == nullptr) return nullptr;
  automation::NoteTextMade();
  const std::uint32_t byteLength = length * sizeof(OLECHAR);
  std::memcpy(block, &byteLength, kPrefixBytes);
  auto* characters = reinterpret_cast<BSTR>(block + kPrefixBytes);
  if (text != nullptr && length > 0) std::memcpy(characters, text, length * sizeof(OLECHAR));
  if (text == nullptr) std::memset(characters, 0, length * sizeof(OLECHAR));
  characters[length] = u'\0';
  return characters;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (text == nullptr) return nullptr;
  std::uint32_t length = 0;
  while (text[length] != u'\0') ++length;
  return SysAllocStringLen(text, length);
}

void SysFreeString(BSTR text) {
  if (text == nullptr) return;
  automation::NoteTextFreed();
  automation::GiveBackBlock(reinterpret_cast<unsigned char*>(text) - kPrefixBytes,
                            BlockBytes(SysStringLen(text)));
}

std::uint32_t SysStringLen(BSTR text) {
  if (text == nullptr) return 0;
  std::uint32_t byteLength = 0;
  std::memcpy(&byteLength, reinterpret_cast<unsigned char*>(text) - kPrefixBytes, kPrefixBytes);
  return byteLength / sizeof(OLECHAR);
}

}  // extern "C"

namespace automation {

BSTR AllocText(std::u16string_view text) {
  return SysAllocStringLen(text.data(), static_cast<std::uint32_t>(text.size()));
}

std::u16string Widen(std::string_view narrow) {
  std::u16string wide;
  wide.reserve(narrow.size());
  for (std::size_t i = 0; i < narrow.size();) {
    const auto byte = static_cast<unsigned char>(narrow[i]);
    char32_t code = byte;
    std::size_t extra = 0;
    if (byte >= 0xF0) {
      code = byte & 0x07u, extra = 3;
    } else if (byte >= 0xE0) {
      code = byte & 0x0Fu, extra = 2;
    } else if (byte >= 0xC0) {
      code = byte & 0x1Fu, extra = 1;
    }
    if (i + extra >= narrow.size()) {
      extra = 0;  // a truncated sequence keeps its first byte as it is
      code = byte;
    }
    for (std::size_t k = 1; k <= extra; ++k) code = (code << 6) | (narrow[i + k] & 0x3Fu);
    i += extra + 1;
    if (code >= 0x10000) {
      code -= 0x10000;
      wide.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      wide.push_back(static_cast<char16_t>(code));
    }
  }
  return wide;
}

std::string Narrow(std::u16string_view wide) {
  std::string narrow;
  narrow.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t code = wide[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < wide.size()) {
      code = 0x10000 + ((code - 0xD800) << 10) + (wide[++i] - 0xDC00);
    }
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
  return narrow;
}

}  // namespace automation
