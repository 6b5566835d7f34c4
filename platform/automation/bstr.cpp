/*
 * Each BSTR is a single cache block: a 4-byte prefix holding the text's length in bytes, then the
 * characters and a zero terminator. Callers hold a pointer to the first character.
 */
#include "bstr.h"

#include <cstdlib>
#include <cstring>

#include "block_cache.h"
#include "live_counts.h"

namespace {

constexpr std::size_t kPrefixBytes = sizeof(std::uint32_t);

std::size_t BlockBytes(std::uint32_t length) {
  // With two-byte characters, length 5 needs 4 + 6 * 2 = 16 bytes; the extra character is the
  // terminator.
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
  // A null text still gets `length` characters, zeroed rather than left uninitialized.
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
  // The block size is rebuilt from the prefix, so the prefix must still hold what
  // SysAllocStringLen wrote, or the block goes back under a wrong size.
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

}  // namespace automation
