#include "picture_feed.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "memory_shortage.h"

namespace excel {
namespace {

// gdk-pixbuf's GIF reader keeps what it was written in one buffer and moves
// the rest of it forward on every read, a byte or a sub-block at a time: its
// buffer stays this small when the bytes come in writes of this size. A
// frame's data goes in one write all the same, since the reader decodes the
// first frame again on every write that ends inside it.
constexpr std::size_t kFeedWrite = 1024;

using Loader = std::unique_ptr<GdkPixbufLoader, ObjectUnref>;

bool Write(GdkPixbufLoader* loader, std::string_view bytes, GError** error) {
  return gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()),
                                 bytes.size(), error);
}

// Writes the decoder's input to the loader: false, with the loader's error,
// when a write fails (the loader has closed itself then).
bool FeedLoader(GdkPixbufLoader* loader, const DecoderInput& input, std::string_view bytes,
                GError** error) {
  const std::string_view fed = input.rewritten ? std::string_view(*input.rewritten) : bytes;
  const std::size_t oneWriteFrom = std::min(input.oneWriteFrom, fed.size());
  for (std::size_t at = 0; at < oneWriteFrom; at += kFeedWrite)
    if (!Write(loader, fed.substr(at, std::min(kFeedWrite, oneWriteFrom - at)), error))
      return false;
  return Write(loader, fed.substr(oneWriteFrom), error);
}

FirstFrame LoadFirstFrame(const PictureFormat& format, const DecoderInput& input,
                          std::string_view bytes, SizePrepared sizePrepared, gpointer data) {
  FirstFrame frame;
  Loader loader(gdk_pixbuf_loader_new_with_type(std::string(format.name).c_str(), nullptr));
  if (!loader) {
    frame.noDecoder = true;
    return frame;
  }
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(sizePrepared), data);
  GError* failure = nullptr;
  const bool written = FeedLoader(loader.get(), input, bytes, &failure);
  frame.error.reset(failure);
  GError* closing = nullptr;
  const bool closed = gdk_pixbuf_loader_close(loader.get(), &closing);
  std::unique_ptr<GError, ErrorFree> closingError(closing);
  if (!frame.error) frame.error = std::move(closingError);
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (written && closed && pixbuf != nullptr) frame.pixbuf.reset(GDK_PIXBUF(g_object_ref(pixbuf)));
  return frame;
}

// Where a test makes memory run short in gdk-pixbuf, the frame fails as its
// decoders fail when they cannot have the memory.
FirstFrame WithMemoryShortage(FirstFrame frame) {
  if (!MemoryRunsShortAt(MemoryShortage::PixbufLoader)) return frame;
  frame.pixbuf.reset();
  frame.error.reset(g_error_new_literal(GDK_PIXBUF_ERROR, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY,
                                        "Insufficient memory to load image"));
  return frame;
}

}  // namespace

FirstFrame DecodeFirstFrame(const PictureFormat& format, std::string_view bytes,
                            SizePrepared sizePrepared, gpointer data) {
  const DecoderInput input = format.decoderInput ? format.decoderInput(bytes) : DecoderInput{};
  if (format.name == "gif" && input.rewritten)
    if (std::optional<FirstFrame> read = ReadGifFile(*input.rewritten))
      return WithMemoryShortage(std::move(*read));
  return WithMemoryShortage(LoadFirstFrame(format, input, bytes, sizePrepared, data));
}

}  // namespace excel
