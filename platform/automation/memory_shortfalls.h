// Where the platform found no memory: each allocation it could not have, each
// error 7 (out of memory) raised, each library it had no room to map is noted
// here. A program reads the count before and after a call into the library,
// which may pass over such an error (On Error Resume Next) or end without a
// word about it, to tell that memory ran short meanwhile.
#pragma once

#include <cstdint>

#include "types.h"

namespace automation {

TORVANE_PLATFORM_API void NoteMemoryShortfall() noexcept;
// How many shortfalls were noted since the process began.
TORVANE_PLATFORM_API std::uint64_t MemoryShortfalls() noexcept;

// For a library file that the loader could not load: true, noted as a
// shortfall, when it would not fit in the address space left, so that the
// loader failed to map it for want of memory (as under ulimit -v).
TORVANE_PLATFORM_API bool NoRoomToMap(const char* file) noexcept;

}  // namespace automation
