// Decodes a picture's first frame with gdk-pixbuf in time that grows with the
// file's size: a GIF through its file reader, from a file in memory, and every
// other picture (or a GIF where no such file can be opened) through its
// loader, in the writes that keep the loader linear.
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
  bool noDecoder = false;  // gdk-pixbuf has no loader of the format
};

// Told the size the loader is about to decode (its "size-prepared" signal).
using SizePrepared = void (*)(GdkPixbufLoader* loader, int width, int height, gpointer data);

// Decodes the first frame of `bytes`, a file of `format` that passed the
// format's checks (picture_format.h), from what the format hands its decoder.
// `sizePrepared` hears the size from the loader only: the file reader, which
// decodes GIFs, says nothing before it decodes, and a GIF's every frame was
// held to the limits before.
FirstFrame DecodeFirstFrame(const PictureFormat& format, std::string_view bytes,
                            SizePrepared sizePrepared, gpointer data);

// A GIF's decoder input (complete, to its trailer) read by gdk-pixbuf's file
// reader from a file in memory opened by its name under /proc; nothing where
// that file cannot be made or opened (gif_file_reader.cpp).
std::optional<FirstFrame> ReadGifFile(std::string_view input);

}  // namespace excel
