// PNGs made with libpng's writer for the picture tests: any colour type and
// bit depth, a palette, a transparency chunk (tRNS), interlaced or not, with
// pixels that all differ; a PNG's chunks, to be taken apart, added to and
// joined again; and a PNG whose image data runs on past its row. Test
// programs that include it link libpng and zlib.
#pragma once

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pictures.h"

namespace test_support {

struct PngLook {
  int colourType;  // PNG_COLOR_TYPE_GRAY, _GRAY_ALPHA, _RGB, _RGB_ALPHA or _PALETTE
  int bitDepth;    // 1, 2, 4, 8 or 16, as the colour type allows
  png_uint_32 width = 9;
  png_uint_32 height = 7;
  bool interlaced = false;  // Adam7
  // A tRNS chunk: for a palette, the alphas of its first entries; for grey or
  // RGB, one colour (that of the pixel at the top left) made transparent.
  bool transparency = false;
  int paletteEntries = 0;  // for a palette: its size; 0: as many as the bit depth indexes
};

// The number of samples a pixel of the colour type has.
inline int SamplesOf(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    default:
      return 1;  // grey, or a palette's index
  }
}

inline int PaletteEntries(const PngLook& look) {
  return look.paletteEntries > 0 ? look.paletteEntries : 1 << look.bitDepth;
}

// Sample `c` of the pixel at (x, y): the samples of neighbouring pixels all
// differ, every value of a small depth is met, and a 16-bit sample's low byte
// differs from its high byte.
inline std::uint32_t PngSampleAt(const PngLook& look, std::uint32_t x, std::uint32_t y, int c) {
  if (look.colourType == PNG_COLOR_TYPE_PALETTE)
    return (x + 3 * y) % static_cast<std::uint32_t>(PaletteEntries(look));
  const std::uint32_t value =
      x * 4099 + y * 8191 + static_cast<std::uint32_t>(c) * 12347 + x * y * 257 + 5;
  return look.bitDepth == 16 ? value & 0xFFFF : (value >> 3) & ((1u << look.bitDepth) - 1);
}

// The rows as the file stores them before filtering: samples of less than 8
// bits packed from the most significant bit, 16-bit ones high byte first.
inline std::vector<std::string> PngRows(const PngLook& look) {
  const int samples = SamplesOf(look.colourType);
  std::vector<std::string> rows;
  for (std::uint32_t y = 0; y < look.height; ++y) {
    std::string row;
    unsigned bits = 0;
    int count = 0;
    for (std::uint32_t x = 0; x < look.width; ++x) {
      for (int c = 0; c < samples; ++c) {
        const std::uint32_t sample = PngSampleAt(look, x, y, c);
        if (look.bitDepth == 16) {
          row += static_cast<char>(sample >> 8);
          row += static_cast<char>(sample & 0xFF);
        } else {
          bits = bits << look.bitDepth | sample;
          count += look.bitDepth;
          if (count == 8) {
            row += static_cast<char>(bits);
            bits = 0;
            count = 0;
          }
        }
      }
    }
    if (count > 0) row += static_cast<char>(bits << (8 - count));
    rows.push_back(row);
  }
  return rows;
}

namespace png_writing {

inline void Append(png_structp png, png_bytep data, std::size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

inline void Flush(png_structp) {}

struct Parts {
  png_color palette[256];
  png_byte alphas[256];
  png_color_16 transparent;
};

// Writes with libpng; false on its error (never for the looks of the tests).
// Holds only plain data, since libpng's error jumps out of it.
inline bool Write(const PngLook& look, const Parts& parts, png_bytepp rows, std::string* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, &Append, &Flush);
  png_set_IHDR(png, info, look.width, look.height, look.bitDepth, look.colourType,
               look.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const int entries = PaletteEntries(look);
  if (look.colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, parts.palette, entries);
  if (look.transparency) {
    if (look.colourType == PNG_COLOR_TYPE_PALETTE)
      png_set_tRNS(png, info, parts.alphas, entries > 3 ? entries - 2 : entries, nullptr);
    else
      png_set_tRNS(png, info, nullptr, 0, &parts.transparent);
  }
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace png_writing

// The PNG of `look` with these rows (as PngRows gives them), written by
// libpng (its default filters and compression).
inline std::string EncodePng(const PngLook& look, std::vector<std::string> rows) {
  png_writing::Parts parts{};
  for (int i = 0; i < 256; ++i) {
    parts.palette[i] = {static_cast<png_byte>(i * 47), static_cast<png_byte>(255 - i * 29),
                        static_cast<png_byte>(i * 83 + 9)};
    parts.alphas[i] = static_cast<png_byte>(i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : i * 17 + 40);
  }
  const std::uint32_t first[3] = {PngSampleAt(look, 0, 0, 0), PngSampleAt(look, 0, 0, 1),
                                  PngSampleAt(look, 0, 0, 2)};
  parts.transparent.gray = static_cast<png_uint_16>(first[0]);
  parts.transparent.red = static_cast<png_uint_16>(first[0]);
  parts.transparent.green = static_cast<png_uint_16>(first[1]);
  parts.transparent.blue = static_cast<png_uint_16>(first[2]);
  std::vector<png_bytep> pointers;
  for (std::string& row : rows) pointers.push_back(reinterpret_cast<png_bytep>(row.data()));
  std::string out;
  if (!png_writing::Write(look, parts, pointers.data(), &out)) return {};
  return out;
}

// The PNG of `look`, its pixels as PngSampleAt gives them.
inline std::string EncodePng(const PngLook& look) {
  return EncodePng(look, PngRows(look));
}

// A PNG's chunks: the signature, then each chunk whole (length, type, data
// and checksum), as the file holds them.
struct PngChunks {
  std::string signature;
  std::vector<std::string> chunks;
};

inline std::uint32_t BigEndianAt(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

inline PngChunks ChunksOf(std::string_view png) {
  PngChunks parts{std::string(png.substr(0, 8)), {}};
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::size_t whole = 12 + BigEndianAt(png, at);
    parts.chunks.emplace_back(png.substr(at, whole));
    at += whole;
  }
  return parts;
}

inline std::string_view TypeOf(std::string_view chunk) {
  return chunk.substr(4, 4);
}

inline std::string_view DataOf(std::string_view chunk) {
  return chunk.substr(8, chunk.size() - 12);
}

inline std::string Joined(const PngChunks& parts) {
  std::string png = parts.signature;
  for (const std::string& chunk : parts.chunks) png += chunk;
  return png;
}

// zlib's stream of `data`, at zlib's best compression.
inline std::string Deflated(std::string_view data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
            reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()), 9);
  packed.resize(size);
  return packed;
}

// zlib's stream of `data`, then of `mebibytes` MiB of zeros that nothing
// asks for, with the checksum of it all. Each MiB of zeros is the same
// segment of about a thousand bytes, deflated after a full flush, so that its
// bytes stand for it wherever it stands.
inline std::string DeflatedThenZeros(std::string_view data, std::size_t mebibytes) {
  z_stream stream{};
  deflateInit(&stream, 9);
  auto deflated = [&stream](std::string_view in, int flush) {
    std::string out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    do {
      char piece[1 << 16];
      stream.next_out = reinterpret_cast<Bytef*>(piece);
      stream.avail_out = sizeof piece;
      deflate(&stream, flush);
      out.append(piece, sizeof piece - stream.avail_out);
    } while (stream.avail_out == 0);
    return out;
  };
  const std::string zeros(std::size_t{1} << 20, '\0');
  const std::string head = deflated(data, Z_FULL_FLUSH);
  const std::string segment = deflated(zeros, Z_FULL_FLUSH);
  const std::string end = deflated({}, Z_FINISH);
  deflateEnd(&stream);
  uLong checksum =
      adler32(1, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
  const uLong zerosChecksum =
      adler32(1, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
  std::string packed = head;
  packed.reserve(head.size() + mebibytes * segment.size() + end.size());
  for (std::size_t i = 0; i < mebibytes; ++i) {
    packed += segment;
    checksum = adler32_combine(checksum, zerosChecksum, static_cast<z_off_t>(zeros.size()));
  }
  return packed + end.substr(0, end.size() - 4) + BigEndian32(static_cast<std::uint32_t>(checksum));
}

// A 1 x 1 RGB PNG, interlaced or not, of one IDAT chunk whose zlib stream
// carries its row (a filter byte and three samples) and then `mebibytes` MiB
// of zeros past it.
inline std::string PngWithZerosPastItsRow(std::size_t mebibytes, bool interlaced = false) {
  const std::string header = BigEndian32(1) + BigEndian32(1) + std::string("\x08\x02\0\0", 4) +
                             static_cast<char>(interlaced ? 1 : 0);
  return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) +
         PngChunk("IDAT", DeflatedThenZeros(std::string("\0\xC0\x40\x20", 4), mebibytes)) +
         PngChunk("IEND", "");
}

}  // namespace test_support
