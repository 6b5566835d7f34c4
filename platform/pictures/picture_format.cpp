#include "picture_format.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "gif_frame_pixels.h"
#include "jpeg_decoder.h"
#include "png_decoder.h"

namespace excel {
namespace {

using namespace std::string_view_literals;

std::uint8_t ByteAt(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]);
}

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | ByteAt(bytes, at + i);
  return value;
}

std::uint32_t LittleEndian16(std::string_view bytes, std::size_t at) {
  return ByteAt(bytes, at) | static_cast<std::uint32_t>(ByteAt(bytes, at + 1)) << 8;
}

// A PNG is a signature and chunks (length, type, data, checksum): first the
// header (IHDR: width and height, 4 bytes each), last IEND.
constexpr std::size_t kPngSignature = 8;
constexpr std::size_t kPngChunkFrame = 12;  // length, type and checksum

// The header must come first; a critical chunk libpng does not know in its
// place (Apple's CgBI) makes a kind of PNG this host does not read.
std::optional<std::vector<PictureSize>> PngSizes(std::string_view bytes) {
  constexpr std::size_t kWidth = kPngSignature + 8;
  if (bytes.size() < kWidth) return {};
  const std::string_view first = bytes.substr(kPngSignature + 4, 4);
  if (std::string kind = PngWithUnknownCriticalChunk(first); !kind.empty())
    throw PictureNotRead{std::move(kind)};
  if (bytes.size() < kWidth + 8 || first != "IHDR") return {};
  return std::vector{PictureSize{BigEndian(bytes, kWidth, 4), BigEndian(bytes, kWidth + 4, 4)}};
}

bool PngComplete(std::string_view bytes) {
  std::size_t at = kPngSignature;
  while (bytes.size() - at >= kPngChunkFrame) {
    if (bytes.substr(at + 4, 4) == "IEND") return true;
    const std::uint32_t length = BigEndian(bytes, at, 4);
    if (length > bytes.size() - at - kPngChunkFrame) return false;
    at += kPngChunkFrame + length;
  }
  return false;
}

// A JPEG's header as libjpeg reads it, the decoder's reading (jpeg_decoder.h):
// its frame's size. No memory for that is no memory for the picture.
std::optional<std::vector<PictureSize>> JpegSizes(std::string_view bytes) {
  const JpegHeader header = ReadJpegHeader(bytes);
  if (header.failure == JpegFailure::OutOfMemory) throw std::bad_alloc();
  if (header.failure == JpegFailure::NotRead) throw PictureNotRead{header.notRead};
  if (header.failure != JpegFailure::None) return {};
  return std::vector{PictureSize{static_cast<std::uint32_t>(header.frame.width),
                                 static_cast<std::uint32_t>(header.frame.height)}};
}

// A GIF is its signature and version (6 bytes), its logical screen (7 bytes:
// width and height, 2 bytes each low byte first, then flags), the global
// colour table when the flags give one, and then blocks up to the trailer:
// extensions (an introducer, a label and sub-blocks) and images (an
// introducer, a 9-byte descriptor whose bytes 0 to 3 give the frame's left
// and top on the screen, bytes 4 to 7 its width and height and byte 8 its
// flags, the local colour table when those give one, the LZW code size and
// the data's sub-blocks). Sub-blocks are a length byte and as many bytes
// each, up to an empty one.
constexpr std::size_t kGifScreen = 6;
constexpr std::size_t kGifBlocks = 13;
constexpr std::size_t kGifImageDescriptor = 9;
constexpr std::uint8_t kGifExtension = 0x21;
constexpr std::uint8_t kGifImage = 0x2C;
constexpr std::uint8_t kGifTrailer = 0x3B;
constexpr std::uint8_t kGifGraphicControl = 0xF9;
constexpr std::uint8_t kGifApplication = 0xFF;

// The bytes of the colour table that `flags` announce: none, or 2^(n+1)
// colours of 3 bytes.
std::size_t ColourTableBytes(std::uint8_t flags) {
  return (flags & 0x80) != 0 ? std::size_t{3} << ((flags & 0x07) + 1) : 0;
}

// Where the sub-blocks from `at` end, after the empty one; nothing when the
// bytes end first.
std::optional<std::size_t> SkipSubBlocks(std::string_view bytes, std::size_t at) {
  while (at < bytes.size()) {
    const std::size_t length = ByteAt(bytes, at);
    at += 1 + length;
    if (length == 0) return at;
  }
  return {};
}

// Where an extension from its label at `at` ends. gdk-pixbuf takes the first
// sub-block of a graphic control or application extension whole even when it
// is empty, and then sub-blocks up to an empty one: read so here too, the
// walk meets the same blocks as the decoder.
std::optional<std::size_t> SkipExtension(std::string_view bytes, std::size_t at) {
  const std::uint8_t label = ByteAt(bytes, at++);
  if ((label == kGifGraphicControl || label == kGifApplication) && at < bytes.size())
    at += 1 + ByteAt(bytes, at);
  return SkipSubBlocks(bytes, at);
}

// A block the walk met: an extension or an image (its size, whether the
// decoder can read it, and where its image data begins), from its introducer
// to its end; nothing for an end when the bytes end first.
struct GifBlock {
  std::uint8_t introducer = 0;
  std::uint32_t left = 0;
  std::uint32_t top = 0;
  PictureSize size;
  bool readable = true;
  std::size_t data = 0;  // the LZW code size, then the sub-blocks
  std::size_t begin = 0;
  std::optional<std::size_t> end;
};

// The image descriptor at `at` (after the introducer) as the decoder reads
// it. It refuses a frame without pixels (and warns first), one without a
// colour table, and one whose LZW code size is over 11.
GifBlock GifImageAt(std::string_view bytes, std::size_t at, bool globalTable) {
  const std::uint8_t flags = ByteAt(bytes, at + 8);
  const std::size_t codeSize = at + kGifImageDescriptor + ColourTableBytes(flags);
  GifBlock image;
  image.introducer = kGifImage;
  image.left = LittleEndian16(bytes, at);
  image.top = LittleEndian16(bytes, at + 2);
  image.size = {LittleEndian16(bytes, at + 4), LittleEndian16(bytes, at + 6)};
  image.begin = at - 1;
  image.data = codeSize;
  if (codeSize >= bytes.size()) return image;
  image.readable = image.size.pixels() > 0 && (globalTable || (flags & 0x80) != 0) &&
                   ByteAt(bytes, codeSize) < 12;
  image.end = SkipSubBlocks(bytes, codeSize + 1);
  return image;
}

PictureSize GifScreenSize(std::string_view bytes) {
  return {LittleEndian16(bytes, kGifScreen), LittleEndian16(bytes, kGifScreen + 2)};
}

// Where the blocks begin, after the screen and the global colour table.
std::size_t GifBlocksStart(std::string_view bytes) {
  return kGifBlocks + ColourTableBytes(ByteAt(bytes, kGifScreen + 4));
}

// Walks the blocks as the decoder reads them, handing each to `visit` until
// it says stop, the trailer comes or the bytes end. The decoder passes
// over any other byte where a block would begin: so does the walk, to meet
// every frame the decoder meets.
template <class Visit>
void WalkGif(std::string_view bytes, Visit visit) {
  if (bytes.size() < kGifBlocks) return;
  const bool globalTable = (ByteAt(bytes, kGifScreen + 4) & 0x80) != 0;
  std::optional<std::size_t> at = GifBlocksStart(bytes);
  while (at && *at < bytes.size()) {
    const std::size_t begin = (*at)++;
    const std::uint8_t introducer = ByteAt(bytes, begin);
    if (introducer == kGifTrailer) return;
    GifBlock block;
    if (introducer == kGifExtension && *at < bytes.size()) {
      block.introducer = introducer;
      block.begin = begin;
      block.end = SkipExtension(bytes, *at);
    } else if (introducer == kGifImage) {
      if (bytes.size() - *at < kGifImageDescriptor) return;
      block = GifImageAt(bytes, *at, globalTable);
    } else {
      continue;
    }
    if (!visit(block)) return;
    at = block.end;
  }
}

// The screen's size and every frame's, each as its image descriptor gives it:
// the decoder makes a frame at that size, whatever the screen's. Nothing when
// the bytes end before the first frame's descriptor, hold no frame, or hold
// one the decoder cannot read. A screen without pixels, which the decoder
// refuses, is named (PictureNotRead).
std::optional<std::vector<PictureSize>> GifSizes(std::string_view bytes) {
  if (bytes.size() < kGifBlocks) return {};
  const PictureSize screen = GifScreenSize(bytes);
  if (screen.pixels() == 0)
    throw PictureNotRead{"a GIF whose screen is " + std::to_string(screen.width) + " x " +
                         std::to_string(screen.height) + " pixels"};
  std::vector sizes{screen};
  bool readable = true;
  WalkGif(bytes, [&](const GifBlock& block) {
    if (block.introducer == kGifImage) sizes.push_back(block.size);
    readable = readable && block.readable;
    return readable;
  });
  if (sizes.size() == 1 || !readable) return {};
  return sizes;
}

// The first frame, the one printed, as far as the walk reaches it; nothing
// where the bytes end before its descriptor.
std::optional<GifBlock> FirstGifFrame(std::string_view bytes) {
  std::optional<GifBlock> first;
  WalkGif(bytes, [&first](const GifBlock& block) {
    if (block.introducer == kGifImage) first = block;
    return !first;
  });
  return first;
}

// True when the first frame is whole: the walk reaches the end of its image
// data. What follows it (later frames, the trailer) is never decoded, so it
// may be cut short or missing. The decoder paints nothing of a frame that
// lies wholly outside the screen, and no more of one than its image data's
// codes give, leaving the rest unpainted (short data is no error to it):
// either is refused by name (GifFrameNotPrinted).
bool GifComplete(std::string_view bytes) {
  const std::optional<GifBlock> first = FirstGifFrame(bytes);
  if (!first || !first->end) return false;
  const PictureSize screen = GifScreenSize(bytes);
  if (first->left >= screen.width || first->top >= screen.height)
    throw GifFrameNotPrinted{"a GIF whose first frame lies outside its screen"};
  if (first->readable &&
      GifFramePixels(bytes, first->data, first->size.pixels()) < first->size.pixels())
    throw GifFrameNotPrinted{"a GIF whose first frame ends before its last pixel"};
  return true;
}

// Hands `keep` each block that the decoder input keeps, from its introducer to
// its end: every block up to the first image, and that image.
template <class Keep>
void KeptGifBlocks(std::string_view bytes, Keep keep) {
  WalkGif(bytes, [&](const GifBlock& block) {
    if (!block.end) return false;  // never so after the checks: the first frame is whole
    keep(bytes.substr(block.begin, *block.end - block.begin));
    return block.introducer != kGifImage;
  });
}

// Only the first frame is printed: the decoder is handed the screen, every
// extension before the first image and that image, then a trailer, also where
// the file has none or is cut short after that image. The frames after it are
// left out, since gdk-pixbuf keeps every frame's data and adds each at the end
// of a list it walks whole; so are stray bytes, which it passes over. The extensions stay:
// gdk-pixbuf reads every sub-block into one buffer, and takes a graphic control extension's flags
// and transparent colour from its first 4 bytes even when its first sub-block is shorter, the rest
// being what the sub-blocks before it left there.
DecoderInput GifDecoderInput(std::string_view bytes) {
  const std::string_view screen = bytes.substr(0, GifBlocksStart(bytes));
  // Counted first, so that the copy takes its memory once, at its size (the
  // check before decoding counts the input once).
  std::size_t size = screen.size() + 1;
  KeptGifBlocks(bytes, [&size](std::string_view block) { size += block.size(); });
  DecoderInput input;
  std::string& kept = input.rewritten.emplace();
  kept.reserve(size);
  kept += screen;
  KeptGifBlocks(bytes, [&kept](std::string_view block) { kept += block; });
  kept += static_cast<char>(kGifTrailer);
  return input;
}

constexpr PictureFormat kFormats[] = {
    {"png", "\x89PNG\r\n\x1a\n"sv, PngSizes, PngComplete, nullptr, 0},
    {"jpeg", "\xFF\xD8\xFF"sv, JpegSizes, nullptr, nullptr, 0},
    {"gif", "GIF8"sv, GifSizes, GifComplete, GifDecoderInput, 4},
};

}  // namespace

const PictureFormat* FormatOf(std::string_view bytes) {
  for (const PictureFormat& format : kFormats)
    if (bytes.starts_with(format.signature)) return &format;
  return nullptr;
}

}  // namespace excel
