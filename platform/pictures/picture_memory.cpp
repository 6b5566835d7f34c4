/*
 * Tells whether decoding will fit in memory by taking, all at once, blocks sized like decoding's
 * peak use and freeing them on return; any failed allocation means no. BlocksFor sizes the five
 * blocks, and MemoryForDecoding holds them together.
 */
#include "picture_memory.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "memory_shortage.h"

namespace excel {
namespace {

constexpr std::size_t kReserve = std::size_t{1} << 20;

// Called through a volatile pointer, so that the compiler cannot drop an
// allocation that is let go of unused.
void* (*volatile allocate)(std::size_t) = &std::malloc;

struct FreeDeleter {
  void operator()(void* block) const { std::free(block); }
};
using Block = std::unique_ptr<void, FreeDeleter>;

std::array<std::size_t, 5> BlocksFor(const PictureFormat& format,
                                     std::span<const PictureSize> sizes, std::size_t fileBytes) {
  // `sizes` must not be empty: its front is the header's size.
  const auto pixels = static_cast<std::size_t>(sizes.front().pixels());
  std::size_t largestFrame = 0;
  for (const PictureSize& size : sizes)
    largestFrame = std::max(largestFrame, static_cast<std::size_t>(size.pixels()));
  // E.g. a 100 x 50 GIF header and a 1,000-byte file give 20,000, 20,000, the largest frame's
  // pixels, 4,000 and the reserve.
  return {4 * pixels, 4 * pixels, largestFrame, format.fileCopiesHeld * fileBytes, kReserve};
}

}  // namespace

bool MemoryForDecoding(const PictureFormat& format, std::span<const PictureSize> sizes,
                       std::size_t fileBytes) {
  if (MemoryRunsShortAt(MemoryShortage::MemoryCheck)) return false;
  const std::array<std::size_t, 5> sizesOfBlocks = BlocksFor(format, sizes, fileBytes);
  std::array<Block, 5> held;
  for (std::size_t i = 0; i < held.size(); ++i) {
    // At least one byte, so that a null from malloc means failure even for a zero-sized block such
    // as a JPEG's file copies.
    held[i].reset(allocate(std::max<std::size_t>(sizesOfBlocks[i], 1)));
    // Returning here frees every block already held.
    if (held[i] == nullptr) return false;
  }
  return true;
}

}  // namespace excel
