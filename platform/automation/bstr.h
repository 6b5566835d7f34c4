// BSTR texts: a 4-byte length prefix (in bytes) before the characters, always
// zero-terminated. The null BSTR reads as the empty text.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "types.h"
#include "utf8.h"

extern "C" {
TORVANE_PLATFORM_API BSTR SysAllocString(const OLECHAR* text);
TORVANE_PLATFORM_API BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length);
TORVANE_PLATFORM_API void SysFreeString(BSTR text);
TORVANE_PLATFORM_API std::uint32_t SysStringLen(BSTR text);
}

namespace automation {

TORVANE_PLATFORM_API BSTR AllocText(std::u16string_view text);
// The text of a BSTR, read from its length prefix (inline: every layer reads
// texts all the time).
inline std::u16string_view View(BSTR text) {
  if (text == nullptr) return {};
  std::uint32_t byteLength = 0;
  std::memcpy(&byteLength, reinterpret_cast<const unsigned char*>(text) - sizeof byteLength,
              sizeof byteLength);
  return {text, byteLength / sizeof(OLECHAR)};
}

}  // namespace automation
