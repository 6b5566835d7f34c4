// Feeds PNG bytes held in memory to cairo's PNG reader.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <string>

namespace excel {

struct PngReader {
  const std::string* bytes;
  std::size_t offset = 0;
};

inline cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  if (reader->bytes->size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(reader->bytes->data() + reader->offset, length, data);
  reader->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace excel
