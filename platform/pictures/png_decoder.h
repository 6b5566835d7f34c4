// Every PNG is decoded here with libpng, from the whole file in memory. Only
// the chunks that make the pixels are read: the header (IHDR), the palette
// (PLTE), the transparency (tRNS), the image data (IDAT) and the end (IEND).
// Every other chunk, known to libpng or not (text chunks, tEXt, zTXt and iTXt,
// among them, before the image data or after it), is passed over unread: its
// bytes are only run through its checksum, nothing of it is inflated or kept,
// so it costs no memory and no more time than its bytes. libpng's own limits
// are set too: a side as the host's (picture.h), no chunk kept, and no chunk's
// data held whole past 64 KiB (libpng warns of a longer chunk, and reads on:
// the chunks read here are far shorter, and the image data is read in small
// pieces). The image data is inflated as far as its rows and the end of its
// zlib stream: a stream of which libpng reads more than 64 KiB of image data
// past the last row before its end is refused as damaged, where libpng would
// inflate it all (some 1,000 bytes for each byte). What follows the stream's
// end, in the last IDAT chunk or after it, libpng passes over unread, and it
// is not counted, nor are the chunks' frames.
//
// The pixels are those gdk-pixbuf's PNG loader gave: the same transformations
// of libpng (a palette, grey under 8 bits or a transparent colour expanded,
// 16-bit samples cut to their high byte, greys repeated to red, green and
// blue), written straight into cairo's image and then premultiplied by their
// alpha, rounded as the loader's copy was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "picture_surface.h"
#include "platform/automation/types.h"

namespace excel {

// Why a PNG is not decoded.
enum class PngFailure {
  None,
  Damaged,      // libpng cannot read it
  NotRead,      // it has a critical chunk libpng does not know
  TooLarge,     // its header is over the limits
  OutOfMemory,  // libpng, or cairo for the image, had no memory for it
};

// A PNG decoded, or why not, with the most memory libpng (zlib's included)
// held at once on the way.
struct PngDecoding {
  PngFailure failure = PngFailure::None;
  Surface surface;  // the pixels: null on a failure
  std::size_t mostMemoryHeld = 0;
  std::string notRead;  // for NotRead: the kind of PNG, in words
};

// A PNG with the chunk of `type`, in words, where that is a critical chunk
// (four letters, the first a capital: one that a reader must know to read the
// picture) which libpng does not know (Apple's CgBI, say); empty for any other
// type.
std::string PngWithUnknownCriticalChunk(std::string_view type);

// Exported for the tests of what the decoder read.
TORVANE_PLATFORM_API PngDecoding DecodePng(std::string_view bytes);

}  // namespace excel
