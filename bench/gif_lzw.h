// A GIF encoder's LZW, for benchmark logos of any size: 8-bit colour indexes
// coded with codes of growing size, the table cleared when it is full.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench_support {

// The image data of a frame: the LZW code size (8) and the codes in
// sub-blocks, up to the empty one.
inline std::string GifImageData(const std::vector<std::uint8_t>& indexes) {
  constexpr int kRootBits = 8;
  constexpr int kClear = 1 << kRootBits;
  constexpr int kEnd = kClear + 1;
  constexpr int kTableSize = 4096;
  std::vector<std::uint16_t> extended(std::size_t{kTableSize} * 256);  // code, index -> code
  std::vector<std::size_t> filled;  // the entries of `extended` set since the last clear
  int width = kRootBits + 1;
  int nextCode = kClear + 2;
  std::string codes;
  std::uint32_t bits = 0;
  int count = 0;
  auto emit = [&](int code) {
    bits |= static_cast<std::uint32_t>(code) << count;
    for (count += width; count >= 8; count -= 8, bits >>= 8)
      codes += static_cast<char>(bits & 0xFF);
  };
  auto clear = [&] {
    emit(kClear);
    for (const std::size_t entry : filled) extended[entry] = 0;
    filled.clear();
    width = kRootBits + 1;
    nextCode = kClear + 2;
  };
  clear();
  int prefix = indexes.front();
  for (std::size_t i = 1; i < indexes.size(); ++i) {
    const std::size_t slot = static_cast<std::size_t>(prefix) * 256 + indexes[i];
    if (extended[slot] != 0) {
      prefix = extended[slot];
      continue;
    }
    emit(prefix);
    if (nextCode < kTableSize) {
      extended[slot] = static_cast<std::uint16_t>(nextCode++);
      filled.push_back(slot);
      // The decoder adds its entry one code later: the next code is as wide
      // as the code it will add last.
      if (nextCode - 1 == (1 << width) && width < 12) ++width;
    } else {
      clear();
    }
    prefix = indexes[i];
  }
  emit(prefix);
  emit(kEnd);
  if (count > 0) codes += static_cast<char>(bits & 0xFF);
  std::string data(1, static_cast<char>(kRootBits));
  for (std::size_t at = 0; at < codes.size(); at += 255) {
    const std::string_view block = std::string_view(codes).substr(at, 255);
    data += static_cast<char>(block.size());
    data += block;
  }
  return data + '\0';
}

}  // namespace bench_support
