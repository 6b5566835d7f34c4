#include "picture_feed.h"

#include "memory_shortage.h"

namespace excel {
namespace {

// Where a test makes memory run short in gdk-pixbuf, the frame fails as its
// decoders fail when they cannot have the memory.
FirstFrame WithMemoryShortage(FirstFrame frame) {
  if (!MemoryRunsShortAt(MemoryShortage::PixbufLoader)) return frame;
  frame.pixbuf.reset();
  frame.error = NoMemoryError();
  return frame;
}

}  // namespace

std::unique_ptr<GError, ErrorFree> NoMemoryError() {
  return std::unique_ptr<GError, ErrorFree>(g_error_new_literal(
      GDK_PIXBUF_ERROR, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY, "Insufficient memory to load image"));
}

FirstFrame DecodeFirstFrame(const PictureFormat& format, std::string_view bytes) {
  const DecoderInput input = format.decoderInput ? format.decoderInput(bytes) : DecoderInput{};
  const std::string_view fed = input.rewritten ? std::string_view(*input.rewritten) : bytes;
  return WithMemoryShortage(ReadGif(fed));
}

}  // namespace excel
