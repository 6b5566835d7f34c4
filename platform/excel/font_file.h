// A font file looked at once cairo could not load it: cairo reports every font
// that FreeType cannot open as a lack of memory, so the file itself tells why.
#pragma once

#include "font_load.h"

namespace excel {

// How loading the font face `index` of `file` ends when tried again: no
// memory where the file opens now (cairo's failure was one of memory) or
// where memory runs short in the trial; else the file and the system's or
// FreeType's reason.
FontLoad TryFontFile(const char* file, int index);

}  // namespace excel
