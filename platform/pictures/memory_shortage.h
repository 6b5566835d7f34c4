// A hook for tests: memory runs out at a chosen point of reading a picture or
// of writing the PDF, as it does where the system gives none there.
#pragma once

#include "platform/automation/types.h"

namespace excel {

enum class MemoryShortage {
  Nowhere,       // memory is had as the system gives it (the default)
  MemoryCheck,   // the check before decoding finds too little
  PixbufLoader,  // gdk-pixbuf (a GIF's reader) ends with
                 // GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY
  GifModule,     // the GIF module's reader gives no picture and no error, as
                 // it does when it has no memory for the pixels
  PngSetUp,      // libpng has no memory to set up its reader,
  PngRows,       // or for its buffers as it starts reading a PNG's rows
  CairoImage,    // cairo has no memory for the decoded image
  JpegBytes,     // cairo has no memory to keep a JPEG's bytes with its image,
  CarrierImage,  // for the image of one pixel that carries them to the PDF,
  CarrierBytes,  // or to keep them with that image (cairo's own call fails)
  JpegSetUp,     // libjpeg's error for no memory as it sets up its decompressor,
  JpegHeader,    // as it reads the header,
  JpegStart,     // as it starts decompressing,
  JpegRows,      // or as it decompresses the rows
  PdfPage,       // cairo has no memory as it draws a page of the PDF
  ReducedImage,  // or for a picture averaged down to the size it prints at
};

// Memory runs out at `at` for every picture read, or PDF written, from now on,
// until a call with `Nowhere`.
TORVANE_PLATFORM_API void UseMemoryShortage(MemoryShortage at);

// True when a test made memory run out at `point`.
bool MemoryRunsShortAt(MemoryShortage point);

}  // namespace excel
