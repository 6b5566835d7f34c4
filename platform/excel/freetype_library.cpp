#include "freetype_library.h"

#include FT_MODULE_H

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/automation/memory_shortfalls.h"

namespace excel {
namespace {

// FreeType's memory comes from operator new, as the program's own does, so
// that a program watching its allocations sees FreeType's too.
void* Allocate(FT_Memory, long size) {
  try {
    return ::operator new(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    automation::NoteMemoryShortfall();
    return nullptr;
  }
}

void Free(FT_Memory, void* block) {
  ::operator delete(block);
}

// FreeType gives the block's size, so a block moves by a copy; it keeps the
// old block where the new one cannot be had.
void* Reallocate(FT_Memory memory, long size, long wanted, void* block) {
  void* moved = Allocate(memory, wanted);
  if (moved == nullptr) return nullptr;
  std::memcpy(moved, block, static_cast<std::size_t>(std::min(size, wanted)));
  Free(memory, block);
  return moved;
}

FT_MemoryRec_ noting{nullptr, &Allocate, &Free, &Reallocate};
FT_Library kept = nullptr;

}  // namespace

FT_Library SheetFontLibrary() {
  if (kept != nullptr) return kept;
  const std::uint64_t shortfalls = automation::MemoryShortfalls();
  FT_Library made = nullptr;
  if (FT_New_Library(&noting, &made) != 0) return nullptr;
  FT_Add_Default_Modules(made);
  FT_Set_Default_Properties(made);
  if (automation::MemoryShortfalls() != shortfalls) {
    FT_Done_Library(made);
    return nullptr;
  }
  kept = made;
  return kept;
}

void ReleaseSheetFontLibrary() {
  if (kept != nullptr) FT_Done_Library(std::exchange(kept, nullptr));
}

}  // namespace excel
