// The picture formats this host reads, told by their files' first bytes: the
// size a file's header gives, read before anything is decoded, and whether the
// file reaches the marker that ends it (a picture cut short is no picture,
// even where the decoder would fill in what is missing).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace excel {

struct PictureSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint64_t pixels() const { return std::uint64_t{width} * height; }
};

struct PictureFormat {
  std::string_view name;       // gdk-pixbuf's name of the format and its loader
  std::string_view signature;  // how its files begin
  // The size in the header; nothing when the bytes end before it.
  std::optional<PictureSize> (*size)(std::string_view bytes);
  // True when the bytes reach the format's end marker; null where the decoder
  // itself reports a file cut short.
  bool (*complete)(std::string_view bytes);
};

// The format whose signature the bytes begin with; null for none of them.
const PictureFormat* FormatOf(std::string_view bytes);

}  // namespace excel
