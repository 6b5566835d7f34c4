#include "picture_feed.h"

#include <algorithm>
#include <cstddef>

namespace excel {
namespace {

// gdk-pixbuf's GIF reader keeps what it was written in one buffer and moves
// the rest of it forward on every read, a byte or a sub-block at a time: its
// buffer stays this small when the bytes come in writes of this size. A
// frame's data goes in one write all the same, since the reader decodes the
// first frame again on every write that ends inside it.
constexpr std::size_t kFeedWrite = 1024;

bool Write(GdkPixbufLoader* loader, std::string_view bytes, GError** error) {
  return gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()),
                                 bytes.size(), error);
}

}  // namespace

bool FeedLoader(GdkPixbufLoader* loader, const PictureFormat& format, std::string_view bytes,
                GError** error) {
  const DecoderInput input = format.decoderInput ? format.decoderInput(bytes) : DecoderInput{};
  const std::string_view fed = input.rewritten ? std::string_view(*input.rewritten) : bytes;
  const std::size_t oneWriteFrom = std::min(input.oneWriteFrom, fed.size());
  for (std::size_t at = 0; at < oneWriteFrom; at += kFeedWrite)
    if (!Write(loader, fed.substr(at, std::min(kFeedWrite, oneWriteFrom - at)), error))
      return false;
  return Write(loader, fed.substr(oneWriteFrom), error);
}

}  // namespace excel
