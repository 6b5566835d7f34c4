// Hands a picture's bytes to gdk-pixbuf's loader in the writes that keep its
// decoding in time that grows with the file's size.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string_view>

#include "picture_format.h"

namespace excel {

// Writes to the loader what it is to decode of `bytes`, a file of `format`
// that passed the format's checks (picture_format.h): false, with the
// loader's error, when a write fails (the loader has closed itself then).
bool FeedLoader(GdkPixbufLoader* loader, const PictureFormat& format, std::string_view bytes,
                GError** error);

}  // namespace excel
