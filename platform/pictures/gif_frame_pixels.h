// How many pixels a GIF frame's image data gives, as gdk-pixbuf's GIF reader
// decodes it: its LZW codes are read and counted, the image never built, in
// time that grows with the data's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace excel {

// The pixels that the image data at `at` (its LZW code size, 0 to 11, then
// its sub-blocks up to an empty one or the bytes' end) gives, at most `wanted`
// (the frame's pixels): the colour indexes its codes stand for, up to the end
// code, a code not yet in the table, or the end of the data. gdk-pixbuf paints
// those and leaves the rest of the frame unpainted.
std::uint64_t GifFramePixels(std::string_view bytes, std::size_t at, std::uint64_t wanted);

}  // namespace excel
