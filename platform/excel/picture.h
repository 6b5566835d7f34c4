// The pictures that shapes hold (Fill.UserPicture): the bytes of a PNG, JPEG or
// GIF file, as the workbook keeps them, decoded with gdk-pixbuf. The host keeps
// the bytes, so the file may go away after the picture was set.
#pragma once

#include <string>
#include <string_view>

#include "host_object.h"

namespace excel {

struct Picture {
  std::u16string path;  // the file it was read from, as given
  std::string bytes;    // the file's content
  std::string format;   // "png", "jpeg" or "gif"
  int width = 0;        // pixels
  int height = 0;
  bool empty() const { return bytes.empty(); }
};

// Reads a picture file: error 1004 when the file cannot be read, 481 when it
// is no PNG, JPEG or GIF picture.
TORVANE_PLATFORM_API Picture LoadPicture(std::u16string_view hostPath);
// Decodes picture bytes (from a saved workbook) and fills in the format and
// the size; false when they are no picture this host reads.
TORVANE_PLATFORM_API bool DecodePicture(Picture& picture);

}  // namespace excel
