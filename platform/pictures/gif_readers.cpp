/*
 * Reads a GIF's first frame through the first way that is on and can be had, in the array's order,
 * counting each way's reads and bytes for the test hooks; where none gives a frame, the result is
 * marked as having no decoder.
 */
#include "gif_readers.h"

#include <array>
#include <atomic>
#include <utility>

#include "picture_feed.h"

namespace excel {
namespace {

struct Way {
  std::optional<FirstFrame> (*read)(std::string_view input);
  std::atomic<bool> on{true};
  std::atomic<std::uint64_t> reads{0};
  std::atomic<std::uint64_t> bytes{0};
};

// In the order of GifReader.
std::array<Way, 2> ways{{{ReadGifWithModule}, {ReadGifFile}}};

// Indexes by the enum's value, so the array's order must follow GifReader.
Way& WayOf(GifReader reader) {
  return ways[static_cast<std::size_t>(reader)];
}

}  // namespace

void UseGifReader(GifReader reader, bool on) {
  WayOf(reader).on = on;
}

std::uint64_t GifReads(GifReader reader) {
  return WayOf(reader).reads.load(std::memory_order_relaxed);
}

std::uint64_t GifBytesRead(GifReader reader) {
  return WayOf(reader).bytes.load(std::memory_order_relaxed);
}

FirstFrame ReadGif(std::string_view input) {
  for (Way& way : ways) {
    if (!way.on) continue;
    std::optional<FirstFrame> frame = way.read(input);
    if (!frame) continue;
    // A frame carrying an error still counts as a read, since the way took the GIF.
    way.reads.fetch_add(1, std::memory_order_relaxed);
    way.bytes.fetch_add(input.size(), std::memory_order_relaxed);
    return std::move(*frame);
  }
  FirstFrame none;
  none.noDecoder = true;
  return none;
}

}  // namespace excel
