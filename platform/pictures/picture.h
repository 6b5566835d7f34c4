// The pictures that shapes hold (Fill.UserPicture): PNG, JPEG or GIF files,
// a PNG decoded with libpng (png_decoder.h), a JPEG with libjpeg
// (jpeg_decoder.h), a GIF with gdk-pixbuf (picture_feed.h). The host
// keeps the file's bytes, so the file may go away after the picture was set.
// A picture is decoded once: the shapes that show the same file share its
// content, the decoded pixels included.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "picture_limits.h"
#include "platform/automation/types.h"

namespace excel {

class PictureImage;  // the decoded pixels, ready to print (picture_surface.h)

// A picture file's content and what decoding found in it.
struct PictureContent {
  std::string bytes;   // the file's content
  std::string format;  // "png", "jpeg" or "gif"
  int width = 0;       // pixels
  int height = 0;
  std::shared_ptr<const PictureImage> image;
};

struct Picture {
  std::u16string path;                            // the file it was read from, as given
  std::shared_ptr<const PictureContent> content;  // nothing: an empty frame
  bool empty() const { return content == nullptr; }
};

// Reads a picture file: error 1004 when the file cannot be read; 481 when it
// is no PNG, JPEG or GIF picture, is damaged or cut short, is of a kind this
// host does not read (a JPEG of 12-bit samples, say), or is larger than the
// limits (picture_limits.h); 7 when there is no memory to read it, 48 when
// the decoder of the format its signature names could not be loaded (neither
// is a fault of the file).
TORVANE_PLATFORM_API Picture LoadPicture(std::u16string_view hostPath);
// The same for the bytes of the picture file `hostPath` that the caller read
// itself (through a descriptor it checked, say): the file is not opened again.
TORVANE_PLATFORM_API Picture LoadPictureBytes(std::u16string_view hostPath, std::string bytes);
// Decodes picture bytes (from a saved workbook); nothing when they are no
// picture that LoadPicture would take.
TORVANE_PLATFORM_API std::shared_ptr<const PictureContent> DecodePicture(std::string bytes);
// Lets go of the picture decoded last (kept so that the same file is decoded
// once): when a workbook closes, and before cairo's static data is released at
// exit.
TORVANE_PLATFORM_API void DropPictureCache();
// How many times this process ran the decoder on a picture's bytes.
TORVANE_PLATFORM_API std::uint64_t PictureDecodeCount();

}  // namespace excel
