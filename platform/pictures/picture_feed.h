// Decodes a GIF's first frame with gdk-pixbuf in time that grows with the
// file's size, through its GIF module's own reader (gif_readers.h). (A JPEG
// is decoded with libjpeg, jpeg_decoder.h; a PNG with libpng, png_decoder.h.)
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>
#include <optional>
#include <string_view>

#include "picture_format.h"

namespace excel {

struct ObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};

// The first frame gdk-pixbuf decoded, or null with the error it gave (none
// when it gave none).
struct FirstFrame {
  std::unique_ptr<GdkPixbuf, ObjectUnref> pixbuf;
  std::unique_ptr<GError, ErrorFree> error;
  // gdk-pixbuf has no decoder of the format here: neither way of reading a
  // GIF can be had (gif_readers.h).
  bool noDecoder = false;
};

// Decodes the first frame of `bytes`, a GIF that passed the format's checks
// (picture_format.h; its every frame was held to the limits there), from what
// the format hands its decoder.
FirstFrame DecodeFirstFrame(const PictureFormat& format, std::string_view bytes);

// gdk-pixbuf's error for no memory.
std::unique_ptr<GError, ErrorFree> NoMemoryError();

// A GIF's decoder input (its first frame whole, then a trailer) read the first
// way of GifReader that can be had and is on; noDecoder where none
// (gif_readers.cpp).
FirstFrame ReadGif(std::string_view input);
// The input read by the GIF module's reader from memory; nothing where the
// module cannot be reached (gif_module_reader.cpp).
std::optional<FirstFrame> ReadGifWithModule(std::string_view input);
// The input read by gdk_pixbuf_new_from_file from a file in memory opened by
// its name under /proc; nothing where that file cannot be made or opened
// (gif_file_reader.cpp).
std::optional<FirstFrame> ReadGifFile(std::string_view input);

}  // namespace excel
