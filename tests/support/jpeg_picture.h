// A baseline JPEG of any size whose bytes are nearly all image data: grey
// blocks of 8 x 8 pixels, each of its own shade, coded with the plainest
// tables (every block only its DC difference and an end of block). A cut at
// a half or three quarters of the file falls inside the image data. And a
// segment hidden in a JPEG where only a careless walk over its segments
// reads it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace test_support {

namespace jpeg_detail {

// Writes bits from the most significant on; a 0xFF byte of the image data is
// followed by a zero byte, as the format stuffs it.
class BitWriter {
 public:
  void put(std::uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      byte_ = static_cast<std::uint8_t>(byte_ << 1 | (bits >> i & 1));
      if (++filled_ == 8) flush();
    }
  }
  // Pads the last byte with one bits.
  std::string finish() {
    while (filled_ != 0) put(1, 1);
    return std::move(bytes_);
  }

 private:
  void flush() {
    bytes_ += static_cast<char>(byte_);
    if (byte_ == 0xFF) bytes_ += '\0';
    byte_ = 0;
    filled_ = 0;
  }
  std::string bytes_;
  std::uint8_t byte_ = 0;
  int filled_ = 0;
};

inline std::string Segment(std::uint8_t marker, const std::string& data) {
  const auto length = static_cast<std::uint16_t>(data.size() + 2);
  return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                     static_cast<char>(length & 0xFF)} +
         data;
}

}  // namespace jpeg_detail

// The JPEG with the segment `hidden` after its SOI, inside an APP3 segment
// that libjpeg skips whole, behind the bytes FF 00 00 06: libjpeg passes over
// them, but a walk that takes FF 00 for a marker with a length (cairo's, say)
// jumps over the APP3 segment's marker and length and reads `hidden`.
inline std::string WithHiddenSegment(const std::string& jpeg, const std::string& hidden) {
  const auto length = static_cast<std::uint16_t>(hidden.size() + 2);
  return jpeg.substr(0, 2) + std::string("\xFF\x00\x00\x06\xFF\xE3", 6) +
         static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + hidden +
         jpeg.substr(2);
}

inline std::string JpegPicture(std::uint16_t width, std::uint16_t height) {
  using jpeg_detail::Segment;
  const auto high = [](std::uint16_t n) { return static_cast<char>(n >> 8); };
  const auto low = [](std::uint16_t n) { return static_cast<char>(n & 0xFF); };
  // One quantisation table of ones; one grey component.
  const std::string quantisation = std::string(1, '\0') + std::string(64, '\x01');
  const std::string frame = std::string{'\x08', high(height), low(height), high(width), low(width),
                                        '\x01', '\x01',       '\x11',      '\0'};
  // DC: the twelve difference sizes, a code of four bits each (0000 to 1011).
  std::string dcTable = std::string{'\x00', '\0', '\0', '\0', '\x0C'} + std::string(12, '\0');
  for (char size = 0; size < 12; ++size) dcTable += size;
  // AC: only the end of block, coded as one zero bit.
  const std::string acTable = std::string{'\x10', '\x01'} + std::string(15, '\0') + '\0';
  const std::string scanHeader{'\x01', '\x01', '\0', '\0', '\x3F', '\0'};

  jpeg_detail::BitWriter data;
  const int blocks = ((width + 7) / 8) * ((height + 7) / 8);
  int previous = 0;
  for (int block = 0; block < blocks; ++block) {
    const int dc = static_cast<int>((static_cast<std::uint32_t>(block) * 2654435761u) >> 21) - 1024;
    const int difference = dc - previous;
    previous = dc;
    int size = 0;
    while ((std::abs(difference) >> size) != 0) ++size;
    data.put(static_cast<std::uint32_t>(size), 4);
    if (size > 0) {
      const int bits = difference >= 0 ? difference : difference + (1 << size) - 1;
      data.put(static_cast<std::uint32_t>(bits), size);
    }
    data.put(0, 1);  // end of block
  }
  return std::string("\xFF\xD8", 2) + Segment(0xDB, quantisation) + Segment(0xC0, frame) +
         Segment(0xC4, dcTable) + Segment(0xC4, acTable) + Segment(0xDA, scanHeader) +
         data.finish() + std::string("\xFF\xD9", 2);
}

}  // namespace test_support
