#include "gif_frame_pixels.h"

#include <algorithm>
#include <array>

namespace excel {
namespace {

// gdk-pixbuf's LZW decoder, as far as counting needs it: how many colour
// indexes each code of its table stands for. The table holds the colour
// indexes (1 << code size of them), the clear code and the end code; every
// code after the first since the last clear makes an entry, the last code's
// indexes and one more, even where the code names the entry it makes. Codes
// start one bit wider than the code size, and grow a bit wider as an entry
// made brings the table to the next power of two, up to 12 bits (with a code
// size of 0 or 1 the table starts past it, and they never grow). A full table
// (4,096 entries) takes no more entries until a clear code, and its codes stay
// 12 bits wide.
class CodeCount {
 public:
  explicit CodeCount(int codeSize)
      : firstWidth_(codeSize + 1), clear_(1u << codeSize), end_(clear_ + 1) {
    lengths_.fill(1);
    Clear();
  }

  int width() const { return width_; }
  std::uint64_t indexes() const { return indexes_; }

  // Takes the next code; false where the decoder stops: at the end code, or
  // at a code its table does not hold (nothing more is painted then).
  bool Take(unsigned code) {
    if (code == end_) return false;
    if (code == clear_) {
      Clear();
      return true;
    }
    if (last_ != clear_ && size_ < kTableSize) {
      lengths_[size_] = static_cast<std::uint16_t>(lengths_[last_] + 1);
      ++size_;
      if (size_ == 1u << width_ && width_ < kMaxWidth) ++width_;
    }
    if (code >= size_) return false;
    indexes_ += lengths_[code];
    last_ = code;
    return true;
  }

 private:
  static constexpr int kMaxWidth = 12;
  static constexpr unsigned kTableSize = 1u << kMaxWidth;

  void Clear() {
    size_ = end_ + 1;
    width_ = firstWidth_;
    last_ = clear_;
  }

  const int firstWidth_;
  const unsigned clear_;
  const unsigned end_;
  // The indexes each entry stands for: 1 for the colour indexes; an entry
  // made since the last clear, 1 more than the code it was made from.
  std::array<std::uint16_t, kTableSize> lengths_;
  unsigned size_ = 0;
  int width_ = 0;
  unsigned last_ = 0;
  std::uint64_t indexes_ = 0;
};

}  // namespace

// The sub-blocks' bytes are one stream of codes, each read from the low bits
// of a byte up, and may run on from one sub-block into the next.
std::uint64_t GifFramePixels(std::string_view bytes, std::size_t at, std::uint64_t wanted) {
  CodeCount count(static_cast<std::uint8_t>(bytes[at++]));
  std::uint32_t pending = 0;  // bits read and not yet taken as a code
  int pendingBits = 0;
  while (at < bytes.size() && bytes[at] != '\0') {
    const std::size_t length = static_cast<std::uint8_t>(bytes[at]);
    for (const char byte : bytes.substr(at + 1, length)) {
      pending |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(byte)) << pendingBits;
      pendingBits += 8;
      while (pendingBits >= count.width()) {
        const unsigned code = pending & ((1u << count.width()) - 1);
        pending >>= count.width();
        pendingBits -= count.width();
        if (!count.Take(code) || count.indexes() >= wanted)
          return std::min(count.indexes(), wanted);
      }
    }
    at += 1 + length;
  }
  return count.indexes();
}

}  // namespace excel
