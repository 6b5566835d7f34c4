// A font file for the sheet's text, looked at before FreeType opens it: a
// FIFO, a folder or a device in its place is never opened (nor waited on),
// and FreeType opens the very file looked at, read whole through the
// descriptor opened then, never by its path again; no descriptor is held after
// (a run with few to spare needs none for its fonts), and a file cut short
// later changes nothing read. cairo draws with the face opened here, so that
// the file named when it cannot be read is the file the text would use.
#pragma once

#include <ft2build.h>

#include <cstddef>
#include <memory>
#include FT_FREETYPE_H

#include "font_load.h"
#include "platform/automation/types.h"

namespace excel {

// A face FreeType opened from a font file's bytes, with those bytes and a
// reference to its library, all of which the face needs as long as it lives.
class TORVANE_PLATFORM_API FontFile {
 public:
  FontFile(std::unique_ptr<unsigned char[]> bytes, std::size_t size, FT_Library library);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  // Opens face `index`; FreeType's error, 0 where it opened.
  FT_Error open(int index);
  // Sets a size on the face opened, as cairo does first when it draws with
  // it: one point for a scalable face, else the size of its first bitmap
  // strike. FreeType's error, 0 where the face took it. A face cairo cannot
  // size stays in cairo's font map after its release, so it is tried here,
  // before cairo sees it.
  FT_Error sizeAsCairoDoes();
  FT_Face face() const { return face_; }

 private:
  std::unique_ptr<unsigned char[]> bytes_;
  std::size_t size_;
  FT_Library library_;
  FT_Face face_ = nullptr;
};

struct OpenedFont {
  std::unique_ptr<FontFile> file;  // null where it did not open
  FontLoad load;                   // why not
};

// Opens face `index` of the font file `path`, a face that takes a size as
// cairo sets it. Where it cannot: no memory where memory ran short on the way
// (any allocation that failed), else the file and the system's or FreeType's
// reason.
TORVANE_PLATFORM_API OpenedFont OpenFontFile(const char* path, int index);

}  // namespace excel
