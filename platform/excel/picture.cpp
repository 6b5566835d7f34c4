/*
 * Reads and decodes picture bytes with gdk-pixbuf. LoadPicture reads a file's bytes, then
 * DecodePicture checks that they decode as one of kFormats and records the format and size.
 * PictureSurface decodes the kept bytes again and copies the pixels into a cairo ARGB image. Both
 * paths share Decode.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <array>
#include <fstream>
#include <iterator>

#include "host_path.h"
#include "members.h"
#include "picture_surface.h"

namespace excel {
namespace {

constexpr std::int32_t kInvalidPicture = 481;

// The formats of the logo dialog's filter: every build reads the same ones,
// whatever other loaders the machine has.
constexpr std::array<std::string_view, 3> kFormats = {"png", "jpeg", "gif"};

struct ObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};
using Loader = std::unique_ptr<GdkPixbufLoader, ObjectDeleter>;

// Frees the GError that a gdk-pixbuf call set, on every return path.
struct ErrorOwner {
  GError* error = nullptr;
  ~ErrorOwner() {
    if (error != nullptr) g_error_free(error);
  }
};

// Feeds the bytes to a gdk-pixbuf loader; the loader holds the decoded picture
// (the first frame of an animation) when it succeeded, else nothing.
Loader Decode(const std::string& bytes) {
  Loader loader(gdk_pixbuf_loader_new());
  ErrorOwner failure;
  const bool written = gdk_pixbuf_loader_write(
      loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &failure.error);
  // A GError** must point at null when passed in, so close gets its own owner rather than reusing
  // the one write may have filled.
  ErrorOwner closing;
  const bool closed = gdk_pixbuf_loader_close(loader.get(), &closing.error);
  // Write, close and a decoded pixbuf are all required; the loader is closed even after a failed
  // write.
  if (!written || !closed || gdk_pixbuf_loader_get_pixbuf(loader.get()) == nullptr) return {};
  return loader;
}

std::string FormatOf(GdkPixbufLoader* loader) {
  GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader);
  if (format == nullptr) return {};
  // The name is a new string that the caller frees with g_free.
  gchar* name = gdk_pixbuf_format_get_name(format);
  std::string text = name != nullptr ? name : "";
  g_free(name);
  return text;
}

// Limits the result to the three listed formats, even when gdk-pixbuf has other loaders that
// decoded the bytes.
bool Readable(const std::string& format) {
  for (const std::string_view known : kFormats)
    if (format == known) return true;
  return false;
}

// One pixel of gdk-pixbuf (R, G, B[, A] bytes) as cairo's premultiplied ARGB.
std::uint32_t Premultiplied(const guchar* pixel, bool alpha) {
  const std::uint32_t a = alpha ? pixel[3] : 255;
  // Rounds to nearest: alpha 128 and channel 200 give (25600 + 127) / 255 = 100. Alpha 255 leaves
  // each channel unchanged.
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
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  // An image surface that could not be made yields an empty Surface.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
  // cairo needs a flush before its data is written directly, and mark_dirty afterwards.
  cairo_surface_flush(surface.get());
  unsigned char* target = cairo_image_surface_get_data(surface.get());
  const int targetStride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * targetStride);
    // The pixbuf's rowstride and cairo's stride may differ, so each row is addressed with its own
    // stride.
    const guchar* source = pixels + static_cast<std::ptrdiff_t>(y) * rowStride;
    for (int x = 0; x < width; ++x) row[x] = Premultiplied(source + x * channels, alpha);
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace

// On false the picture is left unchanged.
bool DecodePicture(Picture& picture) {
  const Loader loader = Decode(picture.bytes);
  if (!loader) return false;
  const std::string format = FormatOf(loader.get());
  if (!Readable(format)) return false;
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  picture.format = format;
  picture.width = gdk_pixbuf_get_width(pixbuf);
  picture.height = gdk_pixbuf_get_height(pixbuf);
  return true;
}

Picture LoadPicture(std::u16string_view hostPath) {
  Picture picture;
  // The path is set first so that both failure messages can name it.
  picture.path = std::u16string(hostPath);
  std::ifstream file(HostPath(hostPath), std::ios::binary);
  if (!file) automation::Fail(kHostRefused, u"The picture file cannot be read: " + picture.path);
  picture.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (!DecodePicture(picture))
    automation::Fail(kInvalidPicture, u"Invalid picture: " + picture.path +
                                          u" is no PNG, JPEG or GIF picture this host can read");
  return picture;
}

Surface PictureSurface(const Picture& picture) {
  const Loader loader = Decode(picture.bytes);
  if (!loader) return {};
  Surface surface = CopyPixels(gdk_pixbuf_loader_get_pixbuf(loader.get()));
  if (surface && picture.format == "jpeg") {
    // A null destroy function means cairo keeps a pointer to picture.bytes, so those bytes must
    // outlive the surface.
    cairo_surface_set_mime_data(surface.get(), CAIRO_MIME_TYPE_JPEG,
                                reinterpret_cast<const unsigned char*>(picture.bytes.data()),
                                picture.bytes.size(), nullptr, nullptr);
  }
  return surface;
}

}  // namespace excel
