#include "picture_feed.h"

#include <string>
#include <utility>

#include "memory_shortage.h"

namespace excel {
namespace {

using Loader = std::unique_ptr<GdkPixbufLoader, ObjectUnref>;

// gdk-pixbuf's loader decodes the picture from the bytes written to it, here
// in one write: its decoders take the bytes as they come.
FirstFrame LoadFirstFrame(const PictureFormat& format, std::string_view input,
                          SizePrepared sizePrepared, gpointer data) {
  FirstFrame frame;
  Loader loader(gdk_pixbuf_loader_new_with_type(std::string(format.name).c_str(), nullptr));
  if (!loader) {
    frame.noDecoder = true;
    return frame;
  }
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(sizePrepared), data);
  GError* failure = nullptr;
  const bool written = gdk_pixbuf_loader_write(
      loader.get(), reinterpret_cast<const guchar*>(input.data()), input.size(), &failure);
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
  frame.error = NoMemoryError();
  return frame;
}

}  // namespace

std::unique_ptr<GError, ErrorFree> NoMemoryError() {
  return std::unique_ptr<GError, ErrorFree>(g_error_new_literal(
      GDK_PIXBUF_ERROR, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY, "Insufficient memory to load image"));
}

FirstFrame DecodeFirstFrame(const PictureFormat& format, std::string_view bytes,
                            SizePrepared sizePrepared, gpointer data) {
  const DecoderInput input = format.decoderInput ? format.decoderInput(bytes) : DecoderInput{};
  const std::string_view fed = input.rewritten ? std::string_view(*input.rewritten) : bytes;
  if (format.name == "gif") return WithMemoryShortage(ReadGif(fed));
  return WithMemoryShortage(LoadFirstFrame(format, fed, sizePrepared, data));
}

}  // namespace excel
