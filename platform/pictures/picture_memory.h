// Whether there is memory to decode a picture, asked before it is decoded.
// gdk-pixbuf's GIF reader takes some of its buffers from glib, which ends the
// process when it cannot have them: the memory is had and let go of first,
// so that a lack of it is reported instead.
#pragma once

#include <cstddef>
#include <span>

#include "picture_format.h"

namespace excel {

// True when the memory that decoding a picture of `format` takes at most can
// be had at once: the decoder's pixels and cairo's image of them, 4 bytes a
// pixel each, at the size of the header (`sizes` front); the decoder's buffer
// for the largest frame, a byte a pixel; the copies of the file's bytes the
// format's decoder holds (`format.fileCopiesHeld`: for a GIF four, what
// gdk-pixbuf's reader is handed, up to the file's bytes, and the coded data it
// gathers from that into an array that grows by doubling: while the array is
// moved to a block twice its size, both blocks are held, up to three times
// the file's bytes; none for libpng and libjpeg, which read the bytes where
// they are held); and a reserve for the smaller allocations.
bool MemoryForDecoding(const PictureFormat& format, std::span<const PictureSize> sizes,
                       std::size_t fileBytes);

}  // namespace excel
