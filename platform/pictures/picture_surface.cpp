/*
 * Makes the cairo images that decoded pictures are written into, and the image of one pixel that
 * carries a JPEG's bytes. NewPictureImage and KeepJpegBytes first ask MemoryRunsShortAt, so a test
 * can make either step fail with cairo's own no-memory result. PictureImage's constructor looks
 * for JPEG bytes on the surface it takes over. If it finds them, it makes the 1 x 1 RGB24 carrier
 * and then attaches the bytes to it, keeping in status_ the status of the first step that failed.
 */
#include "picture_surface.h"

#include <cstddef>
#include <utility>

#include "memory_shortage.h"

namespace excel {
namespace {

// Reports no memory on every read, so cairo's PNG reader fails before it reads or allocates
// anything.
extern "C" cairo_status_t NoMemoryToRead(void*, unsigned char*, unsigned int) {
  return CAIRO_STATUS_NO_MEMORY;
}

}  // namespace

// cairo's PNG reader gives its image for no memory, allocating nothing, when
// its stream reports no memory.
Surface NoMemoryImage() {
  return Surface(cairo_image_surface_create_from_png_stream(&NoMemoryToRead, nullptr));
}

Surface NewPictureImage(cairo_format_t format, int width, int height, MemoryShortage shortage) {
  if (MemoryRunsShortAt(shortage)) return NoMemoryImage();
  return Surface(cairo_image_surface_create(format, width, height));
}

std::vector<unsigned char*> ImageRows(cairo_surface_t* image) {
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  // One pointer per row, each `stride` bytes after the last: with a stride of 16, row 2 starts at
  // data + 32. A height of 0 gives an empty vector.
  std::vector<unsigned char*> rows(static_cast<std::size_t>(cairo_image_surface_get_height(image)));
  for (std::size_t y = 0; y < rows.size(); ++y)
    rows[y] = data + static_cast<std::ptrdiff_t>(y) * stride;
  return rows;
}

cairo_status_t KeepJpegBytes(cairo_surface_t* image, const unsigned char* bytes, unsigned long size,
                             MemoryShortage shortage) {
  // When memory is not made short, this stays null and the bytes go to `image`. Otherwise the
  // error image lives to the end of the call and refuses them.
  const Surface noMemory = MemoryRunsShortAt(shortage) ? NoMemoryImage() : Surface();
  cairo_surface_t* keeper = noMemory != nullptr ? noMemory.get() : image;
  return cairo_surface_set_mime_data(keeper, CAIRO_MIME_TYPE_JPEG, bytes, size, nullptr, nullptr);
}

PictureImage::PictureImage(Surface surface) : surface_(std::move(surface)) {
  const unsigned char* jpeg = nullptr;
  unsigned long jpegBytes = 0;
  cairo_surface_get_mime_data(surface_.get(), CAIRO_MIME_TYPE_JPEG, &jpeg, &jpegBytes);
  // A picture without JPEG bytes gets no carrier, and its status stays CAIRO_STATUS_SUCCESS.
  if (jpeg == nullptr) return;
  jpegCarrier_ = NewPictureImage(CAIRO_FORMAT_RGB24, 1, 1, MemoryShortage::CarrierImage);
  status_ = cairo_surface_status(jpegCarrier_.get());
  // The carrier is in an error state, so the bytes are not attached to it.
  if (status_ != CAIRO_STATUS_SUCCESS) return;
  status_ = KeepJpegBytes(jpegCarrier_.get(), jpeg, jpegBytes, MemoryShortage::CarrierBytes);
}

}  // namespace excel
