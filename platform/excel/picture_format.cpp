#include "picture_format.h"

#include <cstddef>
#include <cstdint>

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

std::optional<PictureSize> PngSize(std::string_view bytes) {
  constexpr std::size_t kWidth = kPngSignature + 8;
  if (bytes.size() < kWidth + 8 || bytes.substr(kPngSignature + 4, 4) != "IHDR") return {};
  return PictureSize{BigEndian(bytes, kWidth, 4), BigEndian(bytes, kWidth + 4, 4)};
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

// A JPEG is a run of marker segments after its start (SOI), each scan (SOS)
// followed by its entropy-coded data, and ends with the EOI marker.
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;

bool Standalone(std::uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);  // TEM, RST0 to RST7
}

// Where the entropy-coded data of a scan ends: at the first marker that is
// neither a stuffed 0xFF byte (0xFF 0x00) nor a restart marker.
std::size_t EndOfScan(std::string_view bytes, std::size_t at) {
  for (; at + 1 < bytes.size(); ++at) {
    const std::uint8_t next = ByteAt(bytes, at + 1);
    if (ByteAt(bytes, at) == 0xFF && next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) return at;
  }
  return bytes.size();
}

// Walks the segments, handing each one with a length to `visit` (its marker
// and where its data starts) until `visit` says stop; true when the walk
// reaches EOI.
template <class Visit>
bool WalkJpeg(std::string_view bytes, Visit visit) {
  std::size_t at = 2;
  while (at < bytes.size() && ByteAt(bytes, at) == 0xFF) {
    while (at < bytes.size() && ByteAt(bytes, at) == 0xFF) ++at;  // fill bytes
    if (at == bytes.size()) return false;
    const std::uint8_t marker = ByteAt(bytes, at++);
    if (marker == kEndOfImage) return true;
    if (Standalone(marker)) continue;
    if (bytes.size() - at < 2) return false;
    const std::uint32_t length = BigEndian(bytes, at, 2);  // its own two bytes included
    if (length < 2 || length > bytes.size() - at) return false;
    if (!visit(marker, bytes.substr(at + 2, length - 2))) return false;
    at += length;
    if (marker == kStartOfScan) at = EndOfScan(bytes, at);
  }
  return false;
}

// The frame header (SOF0 to SOF15 but DHT, JPG and DAC): precision, height,
// width.
std::optional<PictureSize> JpegSize(std::string_view bytes) {
  std::optional<PictureSize> size;
  WalkJpeg(bytes, [&size](std::uint8_t marker, std::string_view data) {
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame && data.size() >= 5) size = PictureSize{BigEndian(data, 3, 2), BigEndian(data, 1, 2)};
    return !size;
  });
  return size;
}

bool JpegComplete(std::string_view bytes) {
  return WalkJpeg(bytes, [](std::uint8_t, std::string_view) { return true; });
}

// A GIF's logical screen, after its signature and version: width and height,
// 2 bytes each, low byte first.
std::optional<PictureSize> GifSize(std::string_view bytes) {
  if (bytes.size() < 10) return {};
  return PictureSize{LittleEndian16(bytes, 6), LittleEndian16(bytes, 8)};
}

constexpr PictureFormat kFormats[] = {
    {"png", "\x89PNG\r\n\x1a\n"sv, PngSize, PngComplete},
    {"jpeg", "\xFF\xD8\xFF"sv, JpegSize, JpegComplete},
    {"gif", "GIF8"sv, GifSize, nullptr},  // gdk-pixbuf refuses a GIF without its trailer
};

}  // namespace

const PictureFormat* FormatOf(std::string_view bytes) {
  for (const PictureFormat& format : kFormats)
    if (bytes.starts_with(format.signature)) return &format;
  return nullptr;
}

}  // namespace excel
