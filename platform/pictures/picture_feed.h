// Decodes a picture's first frame with gdk-pixbuf in time that grows with the
// file's size: a GIF through its GIF module's own reader (gif_readers.h), and
// a PNG through gdk-pixbuf's loader, in one write. (A JPEG is decoded with
// libjpeg: jpeg_decoder.h.)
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
  // gdk-pixbuf has no decoder of the format here: no loader of it, or for a
  // GIF neither way of reading it (gif_readers.h).
  bool noDecoder = false;
};

// Told the size the loader is about to decode (its "size-prepared" signal).
using SizePrepared = void (*)(GdkPixbufLoader* loader, int width, int height, gpointer data);

// Decodes the first frame of `bytes`, a file of `format` that passed the
// format's checks (picture_format.h), from what the format hands its decoder.
// `sizePrepared` hears the size from the loader only: a GIF's readers say
// nothing before they decode, and a GIF's every frame was held to the limits
// before.
FirstFrame DecodeFirstFrame(const PictureFormat& format, std::string_view bytes,
                            SizePrepared sizePrepared, gpointer data);

// gdk-pixbuf's error for no memory.
std::unique_ptr<GError, ErrorFree> NoMemoryError();

// A GIF's decoder input (complete, to its trailer) read the first way of
// GifReader that can be had and is on; noDecoder where none (gif_readers.cpp).
FirstFrame ReadGif(std::string_view input);
// The input read by the GIF module's reader from memory; nothing where the
// module cannot be reached (gif_module_reader.cpp).
std::optional<FirstFrame> ReadGifWithModule(std::string_view input);
// The input read by gdk_pixbuf_new_from_file from a file in memory opened by
// its name under /proc; nothing where that file cannot be made or opened
// (gif_file_reader.cpp).
std::optional<FirstFrame> ReadGifFile(std::string_view input);

}  // namespace excel
