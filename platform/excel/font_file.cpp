#include "font_file.h"

#include <algorithm>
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
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERRORDEF(e, v, s) \
  case v:                    \
    return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
  return "an error FreeType does not name";
}

// FreeType's reads of the open file. A count of 0 asks whether the stream may
// go to `offset`: 0 for yes.
unsigned long ReadFont(FT_Stream stream, unsigned long offset, unsigned char* into,
                       unsigned long count) {
  if (count == 0) return offset > stream->size ? 1 : 0;
  return ReadAt(stream->descriptor.value, into, count, offset);
}

OpenedFont Unreadable(const char* path, std::string reason) {
  return {nullptr, {false, path, std::move(reason)}};
}

OpenedFont NoMemory() {
  return {nullptr, FontLoad::NoMemory()};
}

}  // namespace

FontFile::FontFile(FileDescriptor descriptor, std::uint64_t size, FT_Library library)
    : descriptor_(std::move(descriptor)), library_(library) {
  FT_Reference_Library(library_);
  stream_.descriptor.value = descriptor_.get();
  stream_.size = static_cast<unsigned long>(
      std::min<std::uint64_t>(size, std::numeric_limits<unsigned long>::max()));
  stream_.read = &ReadFont;
}

FontFile::~FontFile() {
  if (face_ != nullptr) FT_Done_Face(face_);
  FT_Done_Library(library_);
}

FT_Error FontFile::open(int index) {
  FT_Open_Args arguments{};
  arguments.flags = FT_OPEN_STREAM;
  arguments.stream = &stream_;
  return FT_Open_Face(library_, &arguments, index, &face_);
}

OpenedFont OpenFontFile(const char* path, int index) try {
  RegularFile onDisk = OpenRegularFile(path);
  if (onDisk.notRegular) return Unreadable(path, "not a regular file");
  if (onDisk.error == ENOMEM) return NoMemory();
  if (onDisk.error != 0) return Unreadable(path, std::strerror(onDisk.error));
  const std::uint64_t shortfalls = automation::MemoryShortfalls();
  FT_Library library = SheetFontLibrary();
  if (library == nullptr) return NoMemory();
  auto file = std::make_unique<FontFile>(std::move(onDisk.descriptor), onDisk.size, library);
  const FT_Error failed = file->open(index);
  if (failed == 0) return {std::move(file), {}};
  if (failed == FT_Err_Out_Of_Memory || automation::MemoryShortfalls() != shortfalls)
    return NoMemory();
  return Unreadable(path, std::string("FreeType: ") + FreeTypeWords(failed));
} catch (const std::bad_alloc&) {
  return NoMemory();
}

}  // namespace excel
