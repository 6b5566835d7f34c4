#include "font_file.h"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include FT_FREETYPE_H

#include "platform/files/file_descriptor.h"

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

// Why the file cannot be opened for reading as a font: the system's error
// number, or -1 for a file that is not a regular one (a FIFO or a device is
// never opened); 0 where it can.
int OpenError(const char* file) {
  struct stat status {};
  if (stat(file, &status) != 0) return errno;
  if (!S_ISREG(status.st_mode)) return -1;
  const FileDescriptor descriptor(open(file, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  return descriptor.get() < 0 ? errno : 0;
}

}  // namespace

FontLoad TryFontFile(const char* file, int index) {
  if (const int error = OpenError(file); error != 0) {
    if (error == ENOMEM) return FontLoad::NoMemory();
    return Unreadable(file, error < 0 ? "not a regular file" : std::strerror(error));
  }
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
