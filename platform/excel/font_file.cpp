#include "font_file.h"

#include <ft2build.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include FT_FREETYPE_H

#include "platform/files/regular_file.h"

namespace excel {
namespace {

// FreeType's own words for its errors, from the list its header keeps.
const char* FreeTypeWords(FT_Error error) {
#undef FTERRORS_H_
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERRORDEF(e, v, s) \
  case v:                    \
    return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
  return "an error FreeType does not name";
}

struct LibraryRelease {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceRelease {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

FontLoad Unreadable(const char* file, std::string reason) {
  return {false, file, std::move(reason)};
}

}  // namespace

FontLoad TryFontFile(const char* file, int index) {
  const RegularFile onDisk = OpenRegularFile(file);
  if (onDisk.notRegular) return Unreadable(file, "not a regular file");
  if (onDisk.error == ENOMEM) return FontLoad::NoMemory();
  if (onDisk.error != 0) return Unreadable(file, std::strerror(onDisk.error));
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return FontLoad::NoMemory();
  const std::unique_ptr<FT_LibraryRec_, LibraryRelease> held(library);
  FT_Face face = nullptr;
  const FT_Error failed = FT_New_Face(library, file, index, &face);
  const std::unique_ptr<FT_FaceRec_, FaceRelease> opened(face);
  if (failed == 0 || failed == FT_Err_Out_Of_Memory) return FontLoad::NoMemory();
  return Unreadable(file, std::string("FreeType: ") + FreeTypeWords(failed));
}

}  // namespace excel
