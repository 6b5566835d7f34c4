/*
 * Reads a font file whole through one descriptor, opens a FreeType face from those bytes and gives
 * it a size the way cairo does, so that any failure is reported here, naming the path. Each
 * failure becomes either no memory or an unreadable file with a reason. FontFile owns the bytes, a
 * library reference and the face.
 */
#include "font_file.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include FT_MODULE_H

#include "freetype_library.h"
#include "platform/automation/memory_shortfalls.h"
#include "platform/files/regular_file.h"

namespace excel {
namespace {

// FreeType's own words for its errors, from the list its header keeps.
const char* FreeTypeWords(FT_Error error) {
#undef FTERRORS_H_
// Each entry of FreeType's error list becomes a case returning its message; the include guard is
// undefined first so the header expands again.
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERRORDEF(e, v, s) \
  case v:                    \
    return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
  return "an error FreeType does not name";
}

OpenedFont Unreadable(const char* path, std::string reason) {
  return {nullptr, FontLoad::Unreadable(path, std::move(reason))};
}

OpenedFont NoMemory() {
  return {nullptr, FontLoad::NoMemory()};
}

}  // namespace

FontFile::FontFile(std::unique_ptr<unsigned char[]> bytes, std::size_t size, FT_Library library)
    : bytes_(std::move(bytes)), size_(size), library_(library) {
  // The reference keeps the library alive while the face lives; the destructor drops the face
  // before it releases the library.
  FT_Reference_Library(library_);
}

FontFile::~FontFile() {
  if (face_ != nullptr) FT_Done_Face(face_);
  FT_Done_Library(library_);
}

FT_Error FontFile::open(int index) {
  return FT_New_Memory_Face(library_, bytes_.get(), static_cast<FT_Long>(size_), index, &face_);
}

FT_Error FontFile::sizeAsCairoDoes() {
  constexpr FT_F26Dot6 kOnePoint = 64;
  // 64 in 26.6 fixed point is one point.
  if (FT_IS_SCALABLE(face_) || face_->num_fixed_sizes == 0)
    return FT_Set_Char_Size(face_, kOnePoint, kOnePoint, 0, 0);
  const FT_Bitmap_Size& bitmapSize = face_->available_sizes[0];
  // The first strike's x_ppem and y_ppem are already 26.6 values.
  return FT_Set_Char_Size(face_, bitmapSize.x_ppem, bitmapSize.y_ppem, 0, 0);
}

OpenedFont OpenFontFile(const char* path, int index) try {
  RegularFile onDisk = OpenRegularFile(path);
  if (onDisk.notRegular) return Unreadable(path, "not a regular file");
  if (onDisk.error == ENOMEM) return NoMemory();
  if (onDisk.error != 0) return Unreadable(path, std::strerror(onDisk.error));
  // FreeType takes the size as an FT_Long, so a larger file is refused as too big.
  if (onDisk.size > static_cast<std::uint64_t>(std::numeric_limits<FT_Long>::max()))
    return Unreadable(path, std::strerror(EFBIG));
  // The bytes as read: a file cut short since it was looked at is taken as it
  // is now, for FreeType to judge.
  const auto size = static_cast<std::size_t>(onDisk.size);
  auto bytes = std::make_unique_for_overwrite<unsigned char[]>(size);
  // read may be less than size when the file shrank; FreeType gets only the bytes read.
  const std::size_t read = ReadAt(onDisk.descriptor.get(), bytes.get(), size, 0);
  // Counted before FreeType works, so an allocation that failed while it opened the face is
  // reported as no memory, whatever error FreeType gives.
  const std::uint64_t shortfalls = automation::MemoryShortfalls();
  FT_Library library = SheetFontLibrary();
  if (library == nullptr) return NoMemory();
  auto file = std::make_unique<FontFile>(std::move(bytes), read, library);
  FT_Error failed = file->open(index);
  if (failed == 0) failed = file->sizeAsCairoDoes();
  if (failed == 0) return {std::move(file), {}};
  if (failed == FT_Err_Out_Of_Memory || automation::MemoryShortfalls() != shortfalls)
    return NoMemory();
  return Unreadable(path, std::string("FreeType: ") + FreeTypeWords(failed));
} catch (const std::bad_alloc&) {
  return NoMemory();
}

}  // namespace excel
