// Picture files for logo tests: a red 12 x 6 JPEG and a red 4 x 8 GIF (the
// small PNG is in files.h), PNGs and GIFs of any size, and files that claim
// to be a picture but are none.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

namespace test_support {

inline void WriteHexFile(const std::filesystem::path& file, std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  std::ofstream(file, std::ios::binary) << bytes;
}

inline void WriteJpegLogo(const std::filesystem::path& file) {
  WriteHexFile(
      file,
      "ffd8ffe000104a46494600010100000100010000ffdb0043000302020302020303030304030304050805050404"
      "050a070706080c0a0c0c0b0a0b0b0d0e12100d0e110e0b0b1016101113141515150c0f171816141812141514ff"
      "db00430103040405040509050509140d0b0d141414141414141414141414141414141414141414141414141414"
      "1414141414141414141414141414141414141414141414ffc00011080006000c03012200021101031101ffc400"
      "1f0000010501010101010100000000000000000102030405060708090a0bffc400b51000020103030204030505"
      "04040000017d01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a"
      "161718191a25262728292a3435363738393a434445464748494a535455565758595a636465666768696a737475"
      "767778797a838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6"
      "c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9faffc4001f0100030101010101"
      "010101010000000000000102030405060708090a0bffc400b51100020102040403040705040400010277000102"
      "031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a26"
      "2728292a35363738393a434445464748494a535455565758595a636465666768696a737475767778797a828384"
      "85868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4"
      "d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9faffda000c03010002110311003f00f9d28a28afc30f"
      "f54cffd9");
}

inline void WriteGifLogo(const std::filesystem::path& file) {
  WriteHexFile(file,
               "47494638396104000800810000ff00000000ffffffff0000002c000000000400080000021904"
               "411004411004411004411004411004411004411004411005003b");
}

// The PNG signature and header chunk's start, then nothing a decoder can use.
inline void WriteCorruptPicture(const std::filesystem::path& file) {
  WriteHexFile(file, "89504e470d0a1a0a0000000d4948445200000008000000060802deadbeef00");
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string BigEndian32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

inline std::string PngChunk(std::string_view type, std::string_view data) {
  const std::string typed = std::string(type) + std::string(data);
  const auto crc =
      crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
  return BigEndian32(static_cast<std::uint32_t>(data.size())) + typed +
         BigEndian32(static_cast<std::uint32_t>(crc));
}

// The PNG signature and the header chunk of an 8-bit RGB picture.
inline std::string PngStart(std::uint32_t width, std::uint32_t height) {
  const std::string header =
      BigEndian32(width) + BigEndian32(height) + std::string("\x08\x02\0\0\0", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header);
}

// A whole PNG picture: red and grey squares of 16 pixels.
inline std::string PngPicture(std::uint32_t width, std::uint32_t height) {
  std::string bands[2];
  for (std::uint32_t band = 0; band < 2; ++band) {
    bands[band] = '\0';  // no filter
    for (std::uint32_t x = 0; x < width; ++x)
      bands[band] +=
          (x / 16 + band) % 2 == 0 ? std::string("\xE0\x10\x10", 3) : std::string(3, '\x80');
  }
  std::string rows;
  rows.reserve(static_cast<std::size_t>(height) * bands[0].size());
  for (std::uint32_t y = 0; y < height; ++y) rows += bands[y / 16 % 2];
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size,
           reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()));
  packed.resize(size);
  return PngStart(width, height) + PngChunk("IDAT", packed) + PngChunk("IEND", "");
}

// A PNG whose header claims `width` x `height` pixels, with no pixels after it.
inline std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  return PngStart(width, height) + PngChunk("IEND", "");
}

inline std::string LittleEndian16(std::uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// Red, green, blue and white: a colour table of four colours.
constexpr std::string_view kGifColours(
    "\xFF\0\0"
    "\0\xFF\0"
    "\0\0\xFF"
    "\xFF\xFF\xFF",
    12);

// The flags byte's bits for a colour table of `colours` (3 bytes a colour, a
// power of two from 2 to 256 of them; none for no table).
inline char GifTableFlags(std::string_view colours) {
  int bits = 0;
  while ((std::size_t{6} << bits) < colours.size()) ++bits;
  return static_cast<char>(colours.empty() ? 0 : 0x80 | bits);
}

// The start of a GIF: its signature and version, and a logical screen of
// `width` x `height` with its global colour table (none when empty).
inline std::string GifStart(std::uint16_t width, std::uint16_t height,
                            std::string_view colours = kGifColours) {
  return "GIF89a" + LittleEndian16(width) + LittleEndian16(height) + GifTableFlags(colours) +
         std::string(2, '\0') + std::string(colours);
}

// Data in sub-blocks of at most 255 bytes, ended by an empty one.
inline std::string GifSubBlocks(std::string_view data) {
  std::string blocks;
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::string_view block = data.substr(at, 255);
    blocks += static_cast<char>(block.size());
    blocks += block;
  }
  return blocks + '\0';
}

// A frame: its size and the colour of every pixel (0 red, 1 green, 2 blue,
// 3 white, in the global table). An unpainted one holds no pixels at all,
// only the codes that start and end its data, as a file that claims more than
// it holds. A frame with a local colour table takes its colours from that. A
// striped one gives each pixel the colour after the one before (3 then 0).
struct GifFrame {
  std::uint16_t width;
  std::uint16_t height;
  int colour = 0;
  bool painted = true;
  std::string_view localColours = {};
  bool striped = false;
};

// A frame's image block: its descriptor at the screen's top left, and its
// pixels coded with 3-bit LZW codes, each pixel after a clear code so that
// the code size never grows.
inline std::string GifImage(const GifFrame& frame) {
  constexpr unsigned kClear = 4;
  constexpr unsigned kEnd = 5;
  std::string data;
  unsigned bits = 0;
  int count = 0;
  auto code = [&](unsigned value) {
    bits |= value << count;
    count += 3;
    for (; count >= 8; count -= 8, bits >>= 8) data += static_cast<char>(bits & 0xFF);
  };
  const std::uint64_t pixels = frame.painted ? std::uint64_t{frame.width} * frame.height : 0;
  for (std::uint64_t i = 0; i < pixels; ++i) {
    code(kClear);
    const std::uint64_t colour = static_cast<std::uint64_t>(frame.colour) + (frame.striped ? i : 0);
    code(static_cast<unsigned>(colour % 4));
  }
  code(kClear);
  code(kEnd);
  if (count > 0) data += static_cast<char>(bits & 0xFF);
  return "\x2C" + std::string(4, '\0') + LittleEndian16(frame.width) +
         LittleEndian16(frame.height) + GifTableFlags(frame.localColours) +
         std::string(frame.localColours) + '\x02' + GifSubBlocks(data);
}

// A whole GIF: the screen, then each frame after its graphic control
// extension (a tenth of a second), the loop extension first when there are
// several, and the trailer.
inline std::string GifPicture(std::uint16_t width, std::uint16_t height,
                              std::initializer_list<GifFrame> frames) {
  std::string gif = GifStart(width, height);
  if (frames.size() > 1) gif += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0", 19);
  for (const GifFrame& frame : frames)
    gif += std::string("\x21\xF9\x04\x04\x0A\0\0\0", 8) + GifImage(frame);
  return gif + ';';
}

// A red 4 x 8 GIF that goes on to a green frame: an animation whose first
// frame is red.
inline void WriteAnimatedGifLogo(const std::filesystem::path& file) {
  WriteBytes(file, GifPicture(4, 8, {{4, 8, 0}, {4, 8, 1}}));
}

}  // namespace test_support
