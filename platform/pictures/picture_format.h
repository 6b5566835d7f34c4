// The picture formats this host reads, told by their files' first bytes: the
// sizes a file declares (its header's, and a GIF's every frame's), read before
// anything is decoded, and whether the file is whole: it reaches the marker
// that ends it, or for a GIF the end of its first frame, the one printed (a
// picture cut short is no picture, even where the decoder would fill in what
// is missing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/types.h"

namespace excel {

struct PictureSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint64_t pixels() const { return std::uint64_t{width} * height; }
};

// What gdk-pixbuf's decoder is handed of a file: the bytes it needs to decode
// the first frame, the only one printed.
struct DecoderInput {
  std::optional<std::string> rewritten;  // those bytes; nothing: the file's own
};

// Thrown where a picture is of a kind of its format that this host does not
// read (a JPEG of 12-bit samples, say): that kind, in words.
struct PictureNotRead {
  std::string kind;
};

// Thrown where a GIF's first frame, the one printed, is whole but would not
// print as it is: it ends before its last pixel (its image data gives fewer
// pixels than the frame holds), or it lies wholly outside the screen. Why, as
// the words after "PATH is" ("a GIF whose first frame ...").
struct GifFrameNotPrinted {
  std::string_view why;
};

struct PictureFormat {
  std::string_view name;       // gdk-pixbuf's name of the format and its loader
  std::string_view signature;  // how its files begin
  // Every size the file declares, each held to the limits on its own: the
  // header's, and for a GIF each frame's too, since the decoder makes a frame
  // at its own size whatever the screen's. Nothing when the bytes end before
  // the header (for a GIF, before its first frame), for a JPEG whose header
  // libjpeg cannot read, or for a GIF with a frame the decoder refuses;
  // std::bad_alloc when there is no memory to read the header, PictureNotRead
  // for a JPEG of a kind libjpeg does not decode, a PNG whose first chunk is
  // a critical chunk libpng does not know, or a GIF whose screen has no
  // pixels.
  std::optional<std::vector<PictureSize>> (*sizes)(std::string_view bytes);
  // True when the bytes reach the format's end marker, for a GIF the end of
  // its first frame's image data (what follows it is never decoded); null
  // where the decoder itself reports a file cut short. GifFrameNotPrinted for
  // a GIF whose first frame is whole but ends before its last pixel or lies
  // outside the screen.
  bool (*complete)(std::string_view bytes);
  // What the decoder is handed of a file that passed the checks above; null:
  // the whole file.
  DecoderInput (*decoderInput)(std::string_view bytes);
  // How many times the file's bytes its decoder holds at most as it reads
  // (picture_memory.h): gdk-pixbuf's GIF reader copies what it is handed and
  // gathers the coded data; libpng and libjpeg read the bytes where they are.
  std::size_t fileCopiesHeld;
};

// The format whose signature the bytes begin with; null for none of them
// (exported for the tests of what each format hands its decoder).
TORVANE_PLATFORM_API const PictureFormat* FormatOf(std::string_view bytes);

}  // namespace excel
