#include "picture_averaging.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace excel {
namespace {

constexpr int kSamples = 4;  // bytes a pixel, in ARGB32 and RGB24 alike

// Where one old pixel falls along a side of `from` pixels made `to` (no
// more). In units of which the side holds from * to, an old pixel spans `to`
// of them and a new one `from`, so an old pixel lies inside one new pixel or
// across the border of two, and the weights of every new pixel's old pixels
// add up to `from`. A cairo image is at most 32,767 pixels a side, so a
// weight times a sample, and a row's sums, fit in 32 bits.
struct Share {
  int into = 0;              // the new pixel it starts in
  std::uint32_t inside = 0;  // the units it has there
  std::uint32_t beyond = 0;  // and in the new pixel after it
  bool endsThere = false;    // true when it reaches that new pixel's end
};

std::vector<Share> Shares(int from, int to) {
  std::vector<Share> shares(static_cast<std::size_t>(from));
  for (int old = 0; old < from; ++old) {
    const std::uint64_t start = std::uint64_t(old) * to;
    const std::uint64_t end = start + to;
    const auto into = static_cast<int>(start / from);
    const std::uint64_t border = std::uint64_t(into + 1) * from;
    Share& share = shares[static_cast<std::size_t>(old)];
    share.into = into;
    share.endsThere = end >= border;
    share.inside = static_cast<std::uint32_t>((share.endsThere ? border : end) - start);
    share.beyond = static_cast<std::uint32_t>(share.endsThere ? end - border : 0);
  }
  return shares;
}

// The first pass: one old row's samples summed into `sums`, one entry a new
// pixel's sample, each weighted by its share of that new pixel.
void SumAcross(const unsigned char* row, const std::vector<Share>& across,
               std::vector<std::uint32_t>& sums) {
  std::fill(sums.begin(), sums.end(), 0);
  const unsigned char* pixel = row;
  for (const Share& share : across) {
    std::uint32_t* into = sums.data() + static_cast<std::size_t>(share.into) * kSamples;
    for (int s = 0; s < kSamples; ++s) into[s] += pixel[s] * share.inside;
    if (share.beyond != 0)
      for (int s = 0; s < kSamples; ++s) into[kSamples + s] += pixel[s] * share.beyond;
    pixel += kSamples;
  }
}

// The second pass: a row's sums added into the sums of a new row, weighted by
// the old row's share of it. A new pixel's sums reach 255 * from.width *
// from.height, past 32 bits.
void AddDown(const std::vector<std::uint32_t>& across, std::uint32_t weight,
             std::vector<std::uint64_t>& sums) {
  for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += std::uint64_t{across[i]} * weight;
}

// The mean of each sample, rounded to the nearest: every new pixel's weights
// add up to `total`.
void WriteMeans(std::vector<std::uint64_t>& sums, std::uint64_t total, unsigned char* row) {
  for (std::size_t i = 0; i < sums.size(); ++i) {
    row[i] = static_cast<unsigned char>((sums[i] + total / 2) / total);
    sums[i] = 0;
  }
}

void Average(cairo_surface_t* image, cairo_surface_t* averaged, PixelSize size) {
  const PixelSize from{cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
  const std::vector<Share> across = Shares(from.width, size.width);
  const std::vector<Share> down = Shares(from.height, size.height);
  const std::vector<unsigned char*> oldRows = ImageRows(image);
  const std::vector<unsigned char*> newRows = ImageRows(averaged);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(size.width) * kSamples);
  std::vector<std::uint64_t> sums(row.size());
  const std::uint64_t total = std::uint64_t(from.width) * from.height;
  for (std::size_t old = 0; old < down.size(); ++old) {
    const Share& share = down[old];
    SumAcross(oldRows[old], across, row);
    AddDown(row, share.inside, sums);
    if (!share.endsThere) continue;
    WriteMeans(sums, total, newRows[static_cast<std::size_t>(share.into)]);
    if (share.beyond != 0) AddDown(row, share.beyond, sums);
  }
}

}  // namespace

Surface AveragedImage(cairo_surface_t* image, PixelSize size) {
  Surface averaged = NewPictureImage(cairo_image_surface_get_format(image), size.width, size.height,
                                     MemoryShortage::ReducedImage);
  if (cairo_surface_status(averaged.get()) != CAIRO_STATUS_SUCCESS) return averaged;
  cairo_surface_flush(image);
  try {
    Average(image, averaged.get(), size);
  } catch (const std::bad_alloc&) {
    return NoMemoryImage();
  }
  cairo_surface_mark_dirty(averaged.get());
  return averaged;
}

}  // namespace excel
