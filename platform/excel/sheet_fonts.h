// The fonts a sheet's text is drawn in: sans-serif, upright, normal or bold.
// PrepareSheetFonts resolves each face with fontconfig, as cairo would by the
// family name, looks at the file it gives and opens it (font_file.h), and
// hands cairo the face opened, so that the text is drawn from the file looked
// at. A program calls it at start-up, before its work takes memory:
// fontconfig's loading and matching do not survive every lack of memory.
#pragma once

#include <cairo.h>

#include "font_load.h"

namespace excel {

// Selects the sheet's font on `cr`, bold or not: the face held, else the face
// by its family name as cairo resolves it.
void SelectSheetFont(cairo_t* cr, bool bold);

// Loads fontconfig's configuration and font list and resolves both faces,
// holding them until ReleaseSheetFonts; a face held is not resolved again.
// How it ended (no memory, or a font file that cannot be read, named with
// why). Where fontconfig gives no font file (it matched no font, or a match
// without a file), cairo's built-in font is held, and the load says so.
FontLoad PrepareSheetFonts();
// Lets go of the faces held, before cairo's static data is released at exit.
void ReleaseSheetFonts();

}  // namespace excel
