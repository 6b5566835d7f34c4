#include "picture_averaging.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace excel {
namespace {

constexpr int kSamples = 4;  // bytes a pixel, in ARGB32 and RGB24 alike

// Adds one old row's samples into `sums`, one entry a new pixel's sample.
void SumAcross(const unsigned char* row, int width, int block, std::vector<std::uint64_t>& sums) {
  std::uint64_t* into = sums.data();
  for (int first = 0; first < width; first += block, into += kSamples) {
    const unsigned char* end =
        row + static_cast<std::size_t>(std::min(first + block, width)) * kSamples;
    for (const unsigned char* pixel = row + static_cast<std::size_t>(first) * kSamples; pixel < end;
         pixel += kSamples)
      for (int s = 0; s < kSamples; ++s) into[s] += pixel[s];
  }
}

// The mean of each new pixel's samples, rounded to the nearest, over the old
// pixels of its block: `rows` rows of `block` pixels, the last block of a row
// as many as are left.
void WriteMeans(std::vector<std::uint64_t>& sums, int width, int block, int rows,
                unsigned char* row) {
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const int first = static_cast<int>(i / kSamples) * block;
    const std::uint64_t pixels = std::uint64_t(std::min(block, width - first)) * rows;
    row[i] = static_cast<unsigned char>((sums[i] + pixels / 2) / pixels);
  }
  std::fill(sums.begin(), sums.end(), 0);
}

void Average(cairo_surface_t* image, cairo_surface_t* averaged, int block) {
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const std::vector<unsigned char*> oldRows = ImageRows(image);
  const std::vector<unsigned char*> newRows = ImageRows(averaged);
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(AveragedSide(width, block)) * kSamples);
  for (int top = 0; top < height; top += block) {
    const int rows = std::min(block, height - top);
    for (int y = top; y < top + rows; ++y)
      SumAcross(oldRows[static_cast<std::size_t>(y)], width, block, sums);
    WriteMeans(sums, width, block, rows, newRows[static_cast<std::size_t>(top / block)]);
  }
}

}  // namespace

Surface AveragedImage(cairo_surface_t* image, int block) {
  Surface averaged = NewPictureImage(cairo_image_surface_get_format(image),
                                     AveragedSide(cairo_image_surface_get_width(image), block),
                                     AveragedSide(cairo_image_surface_get_height(image), block),
                                     MemoryShortage::ReducedImage);
  if (cairo_surface_status(averaged.get()) != CAIRO_STATUS_SUCCESS) return averaged;
  cairo_surface_flush(image);
  try {
    Average(image, averaged.get(), block);
  } catch (const std::bad_alloc&) {
    return NoMemoryImage();
  }
  cairo_surface_mark_dirty(averaged.get());
  return averaged;
}

}  // namespace excel
