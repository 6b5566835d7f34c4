// The FreeType library the sheet's fonts are opened with, on an allocator that
// notes every allocation it cannot make as a shortfall of memory
// (automation::NoteMemoryShortfall). FreeType tries each of its font formats
// in turn and reports a font that none could open for lack of memory as of
// an "unknown file format": only an open during which no shortfall was noted
// may call a font unreadable.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/automation/types.h"

namespace excel {

// The library with FreeType's modules, made at the first call and kept; null
// where memory ran short while it was made (a module left out would make
// fonts of its format look unreadable). Each face opened with it holds a
// reference of its own (FT_Reference_Library), so that it lives on as long as
// one of them.
TORVANE_PLATFORM_API FT_Library SheetFontLibrary();
// Lets go of the reference kept, at exit, once cairo has let go of its faces.
TORVANE_PLATFORM_API void ReleaseSheetFontLibrary();

}  // namespace excel
