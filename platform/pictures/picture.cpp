#include "picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <mutex>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "jpeg_decoder.h"
#include "memory_shortage.h"
#include "pdf_jpeg_header.h"
#include "picture_feed.h"
#include "picture_format.h"
#include "picture_memory.h"
#include "picture_surface.h"
#include "platform/automation/dispatch_object.h"
#include "platform/automation/host_errors.h"
#include "platform/automation/utf8.h"
#include "platform/files/host_path.h"
#include "png_decoder.h"

namespace excel {

using enum automation::host_errors::HostErrorNumber;
namespace {

constexpr std::int32_t kInvalidPicture = 481;

// Why a picture file is not read: the file is no picture this host takes, or
// is over its limits of size or (a JPEG) of its scans' decoding, or (no fault
// of the file) there was no memory to read it, or the decoder of the format
// its signature named could not be loaded, or it is of a kind of its format
// that this host does not read, or it is a GIF whose first frame would not
// print as it is. With the error each gives: its number, and the words before
// and after the file's path (for NotRead and GifFrameNotPrinted, after the
// kind of picture, "is a lossless JPEG").
enum class ReadFailure {
  NotAPicture,
  TooLarge,
  Damaged,
  OutOfMemory,
  DecoderNotLoaded,
  NotRead,
  GifFrameNotPrinted,
  ScansOverBudget
};
struct ReadFailureError {
  std::int32_t number;
  std::u16string_view lead;
  std::u16string_view reason;
};
constexpr std::array<ReadFailureError, 8> kReadFailureErrors = {{
    {kInvalidPicture, u"Invalid picture: ", u" is no PNG, JPEG or GIF picture this host can read"},
    {kInvalidPicture, u"Invalid picture: ",
     u" is larger than this host reads (20 MiB, 40 megapixels, 32,767 pixels a side)"},
    {kInvalidPicture, u"Invalid picture: ", u" is damaged or cut short"},
    {kOutOfMemory, u"Out of memory: the picture ", u" could not be read"},
    {kDecoderNotLoaded, u"Decoder not loaded: the picture ",
     u" could not be read: this host could not load the decoder of its format"},
    {kInvalidPicture, u"Invalid picture: ", u", which this host does not read"},
    {kInvalidPicture, u"Invalid picture: ", u""},
    {kInvalidPicture, u"Invalid picture: ",
     u" is a JPEG whose scans take more decoding than this host allows (as much as libjpeg's "
     u"own 18-scan CMYK script takes at 40 megapixels)"},
}};

std::atomic<std::uint64_t> decodes{0};

// True for gdk-pixbuf's error for no memory.
bool NoMemory(const GError* error) {
  return error != nullptr && error->domain == GDK_PIXBUF_ERROR &&
         error->code == GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY;
}

// What a failed cairo call means for the picture: no memory for it, or (an
// image cairo cannot make otherwise) a size it does not hold.
std::optional<ReadFailure> FailureOf(cairo_status_t status) {
  if (status == CAIRO_STATUS_SUCCESS) return std::nullopt;
  return status == CAIRO_STATUS_NO_MEMORY ? ReadFailure::OutOfMemory : ReadFailure::TooLarge;
}

// One pixel of gdk-pixbuf (R, G, B[, A] bytes) as cairo's premultiplied ARGB.
std::uint32_t Premultiplied(const guchar* pixel, bool alpha) {
  const std::uint32_t a = alpha ? pixel[3] : 255;
  auto scale = [a](guchar channel) { return (channel * a + 127) / 255; };
  return a << 24 | scale(pixel[0]) << 16 | scale(pixel[1]) << 8 | scale(pixel[2]);
}

Surface CopyPixels(GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int rowStride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  Surface surface = NewPictureImage(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_flush(surface.get());
  unsigned char* target = cairo_image_surface_get_data(surface.get());
  const int targetStride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * targetStride);
    const guchar* source = pixels + static_cast<std::ptrdiff_t>(y) * rowStride;
    for (int x = 0; x < width; ++x) row[x] = Premultiplied(source + x * channels, alpha);
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// Keeps the image; no memory for what carries a JPEG's bytes to the PDF is no
// memory for the picture (picture_surface.h).
std::optional<ReadFailure> Keep(PictureContent& content, std::string_view format, Surface surface) {
  auto image = std::make_shared<const PictureImage>(std::move(surface));
  if (image->status() != CAIRO_STATUS_SUCCESS) return ReadFailure::OutOfMemory;
  content.format = format;
  content.width = cairo_image_surface_get_width(image->surface());
  content.height = cairo_image_surface_get_height(image->surface());
  content.image = std::move(image);
  return std::nullopt;
}

// Why a JPEG or a PNG its decoder did not read is no picture: too large, no
// memory for it, or else damaged.
template <class DecoderFailure>
ReadFailure ReadFailureOf(DecoderFailure failure) {
  if (failure == DecoderFailure::TooLarge) return ReadFailure::TooLarge;
  if (failure == DecoderFailure::OutOfMemory) return ReadFailure::OutOfMemory;
  return ReadFailure::Damaged;
}

// Decodes a JPEG with libjpeg (jpeg_decoder.h). Its image carries the file's
// bytes for the PDF where the PDF prints from them the pixels decoded here
// (pdf_jpeg_header.h); any other JPEG prints its decoded pixels.
std::optional<ReadFailure> DecodeJpegContent(PictureContent& content) {
  JpegDecoding jpeg = DecodeJpeg(content.bytes);
  if (jpeg.failure == JpegFailure::NotRead) throw PictureNotRead{std::move(jpeg.notRead)};
  if (jpeg.failure == JpegFailure::ScansOverBudget) return ReadFailure::ScansOverBudget;
  if (jpeg.failure != JpegFailure::None) return ReadFailureOf(jpeg.failure);
  if (PdfEmbedsJpegAsItIs(content.bytes, jpeg.frame)) {
    if (const auto unread = FailureOf(KeepJpegBytes(
            jpeg.surface.get(), reinterpret_cast<const unsigned char*>(content.bytes.data()),
            content.bytes.size(), MemoryShortage::JpegBytes)))
      return *unread;
  }
  return Keep(content, "jpeg", std::move(jpeg.surface));
}

// Decodes a PNG with libpng (png_decoder.h).
std::optional<ReadFailure> DecodePngContent(PictureContent& content) {
  PngDecoding png = DecodePng(content.bytes);
  if (png.failure == PngFailure::NotRead) throw PictureNotRead{std::move(png.notRead)};
  if (png.failure != PngFailure::None) return ReadFailureOf(png.failure);
  return Keep(content, "png", std::move(png.surface));
}

// Decodes the content and keeps the first frame (of an animation too) as a
// cairo image: a JPEG with libjpeg, a PNG with libpng, a GIF with gdk-pixbuf
// from what its decoder needs of the content (picture_feed.h).
std::optional<ReadFailure> Decode(const PictureFormat& format, PictureContent& content) {
  decodes.fetch_add(1, std::memory_order_relaxed);
  if (format.name == "jpeg") return DecodeJpegContent(content);
  if (format.name == "png") return DecodePngContent(content);
  const FirstFrame frame = DecodeFirstFrame(format, content.bytes);
  if (frame.noDecoder) return ReadFailure::DecoderNotLoaded;
  if (NoMemory(frame.error.get())) return ReadFailure::OutOfMemory;
  if (!frame.pixbuf) return ReadFailure::Damaged;
  Surface surface = CopyPixels(frame.pixbuf.get());
  if (const auto unread = FailureOf(cairo_surface_status(surface.get()))) return *unread;
  return Keep(content, format.name, std::move(surface));
}

// The picture decoded last: the same file set on every output sheet, or read
// again, is decoded once. It is held until another picture is decoded or the
// cache is dropped, under a lock, as the platform's other process-wide cache.
// Both are initialised before any code runs, so they are destroyed after every
// exit handler registered later, the release of cairo's static data among them
// (which drops the cache first).
std::mutex cacheLock;
std::shared_ptr<const PictureContent> lastDecoded;

std::shared_ptr<const PictureContent> CachedPicture(const std::string& bytes) {
  const std::lock_guard held(cacheLock);
  if (lastDecoded != nullptr && lastDecoded->bytes == bytes) return lastDecoded;
  return nullptr;
}

// Keeps `content` as the picture decoded last; the one it replaces is let go
// of after the lock, so that its pixels are freed outside it.
void CachePicture(std::shared_ptr<const PictureContent> content) {
  std::shared_ptr<const PictureContent> dropped;
  const std::lock_guard held(cacheLock);
  dropped = std::exchange(lastDecoded, std::move(content));
}

bool WithinLimits(const PictureSize& size) {
  return WithinPictureLimits(size.width, size.height);
}

struct Decoded {
  std::shared_ptr<const PictureContent> content;
  ReadFailure failure = ReadFailure::NotAPicture;
  std::string kind = {};  // for NotRead and GifFrameNotPrinted: the kind of picture, in words
};

Decoded DecodeOnce(std::string bytes) {
  if (auto cached = CachedPicture(bytes)) return {std::move(cached)};
  const PictureFormat* format = FormatOf(bytes);
  if (format == nullptr) return {nullptr, ReadFailure::NotAPicture};
  const std::optional<std::vector<PictureSize>> sizes = format->sizes(bytes);
  if (!sizes) return {nullptr, ReadFailure::Damaged};
  if (!std::ranges::all_of(*sizes, WithinLimits)) return {nullptr, ReadFailure::TooLarge};
  if (format->complete != nullptr && !format->complete(bytes))
    return {nullptr, ReadFailure::Damaged};
  if (!MemoryForDecoding(*format, *sizes, bytes.size())) return {nullptr, ReadFailure::OutOfMemory};
  auto content = std::make_shared<PictureContent>();
  content->bytes = std::move(bytes);
  if (const std::optional<ReadFailure> failure = Decode(*format, *content))
    return {nullptr, *failure};
  CachePicture(content);
  return {std::move(content)};
}

// The file's bytes, or nothing when it is larger than the limit (read no further).
std::optional<std::string> ReadLimited(std::ifstream& file) {
  std::string bytes;
  std::array<char, 1 << 16> buffer;
  while (file.read(buffer.data(), buffer.size()) || file.gcount() > 0) {
    bytes.append(buffer.data(), static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > kMaxPictureFileBytes) return std::nullopt;
  }
  return bytes;
}

// Decodes the bytes; no memory for anything on the way is a lack of memory,
// as the decoders' is.
Decoded DecodeWithinMemory(std::string bytes) {
  try {
    return DecodeOnce(std::move(bytes));
  } catch (const std::bad_alloc&) {
    return {nullptr, ReadFailure::OutOfMemory};
  } catch (PictureNotRead& notRead) {
    return {nullptr, ReadFailure::NotRead, std::move(notRead.kind)};
  } catch (const GifFrameNotPrinted& notPrinted) {
    return {nullptr, ReadFailure::GifFrameNotPrinted, std::string(notPrinted.why)};
  }
}

// The file read whole (up to the limit), closed, then decoded: the file's
// descriptor is given back first, since gdk-pixbuf may need one to open its
// list of loaders or a loader's module.
Decoded ReadAndDecode(std::ifstream file) {
  std::optional<std::string> bytes;
  try {
    bytes = ReadLimited(file);
  } catch (const std::bad_alloc&) {
    return {nullptr, ReadFailure::OutOfMemory};
  }
  file.close();
  return bytes ? DecodeWithinMemory(std::move(*bytes)) : Decoded{nullptr, ReadFailure::TooLarge};
}

// The picture of `hostPath` decoded, or the host's error for it.
Picture Loaded(std::u16string_view hostPath, Decoded decoded) {
  Picture picture;
  picture.path = std::u16string(hostPath);
  if (decoded.content == nullptr) {
    const ReadFailureError& error = kReadFailureErrors[static_cast<std::size_t>(decoded.failure)];
    const std::u16string kind =
        decoded.kind.empty() ? u"" : u" is " + automation::Widen(decoded.kind);
    automation::Fail(error.number, std::u16string(error.lead) + picture.path + kind +
                                       std::u16string(error.reason));
  }
  picture.content = std::move(decoded.content);
  return picture;
}

}  // namespace

std::shared_ptr<const PictureContent> DecodePicture(std::string bytes) {
  if (bytes.size() > kMaxPictureFileBytes) return nullptr;
  return DecodeWithinMemory(std::move(bytes)).content;
}

void DropPictureCache() {
  CachePicture(nullptr);
}

std::uint64_t PictureDecodeCount() {
  return decodes.load(std::memory_order_relaxed);
}

Picture LoadPicture(std::u16string_view hostPath) {
  std::ifstream file(HostPath(hostPath), std::ios::binary);
  if (!file)
    automation::Fail(kHostRefused, u"The picture file cannot be read: " + std::u16string(hostPath));
  return Loaded(hostPath, ReadAndDecode(std::move(file)));
}

Picture LoadPictureBytes(std::u16string_view hostPath, std::string bytes) {
  return Loaded(hostPath, bytes.size() > kMaxPictureFileBytes
                              ? Decoded{nullptr, ReadFailure::TooLarge}
                              : DecodeWithinMemory(std::move(bytes)));
}

cairo_surface_t* PictureSurface(const Picture& picture) {
  if (picture.empty() || picture.content->image == nullptr) return nullptr;
  return picture.content->image->surface();
}

}  // namespace excel
