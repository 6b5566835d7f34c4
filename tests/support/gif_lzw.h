// A GIF encoder's LZW, for logos of any size in benchmarks and frames whose
// codes grow to 12 bits in tests: 8-bit colour indexes coded with codes of
// growing size, the table cleared when it is full. And image data of clear
// codes alone, which gives no pixel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

constexpr int kGifRootBits = 8;

// The image data of a frame of these codes, packed from the low bits of each
// byte up: the LZW code size (8) and the codes in sub-blocks, up to the empty
// one.
inline std::string GifImageDataOf(std::string_view codes) {
  std::string data(1, static_cast<char>(kGifRootBits));
  for (std::size_t at = 0; at < codes.size(); at += 255) {
    const std::string_view block = codes.substr(at, 255);
    data += static_cast<char>(block.size());
    data += block;
  }
  return data + '\0';
}

// The image data of a frame: the LZW code size (8) and the codes in
// sub-blocks, up to the empty one.
inline std::string GifImageData(const std::vector<std::uint8_t>& indexes) {
  constexpr int kRootBits = kGifRootBits;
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
  return GifImageDataOf(codes);
}

// The image data of a frame of `count` clear codes (9 bits each) alone, with
// no end code: it gives no pixel.
inline std::string GifClearCodes(std::size_t count) {
  constexpr std::uint32_t kClear = 1 << kGifRootBits;
  std::string codes;
  codes.reserve(count * (kGifRootBits + 1) / 8 + 1);
  std::uint32_t bits = 0;
  int pending = 0;
  for (std::size_t i = 0; i < count; ++i) {
    bits |= kClear << pending;
    for (pending += kGifRootBits + 1; pending >= 8; pending -= 8, bits >>= 8)
      codes += static_cast<char>(bits & 0xFF);
  }
  if (pending > 0) codes += static_cast<char>(bits & 0xFF);
  return GifImageDataOf(codes);
}

}  // namespace test_support
