// The fonts a sheet's text is drawn in: sans-serif, upright, normal or bold.
// fontconfig resolves each face at its first text; PrepareSheetFonts does it
// at once, for a program to call at start-up, before its work takes memory:
// fontconfig's loading and matching do not survive every lack of memory.
#pragma once

#include <cairo.h>

#include "font_load.h"

namespace excel {

// Selects the sheet's font on `cr`, bold or not.
void SelectSheetFont(cairo_t* cr, bool bold);

// Loads fontconfig's configuration and font list and resolves both faces,
// holding them until ReleaseSheetFonts; how it ended (no memory, or a font
// file that cannot be read, named with why).
FontLoad PrepareSheetFonts();
// Lets go of the faces held, before cairo's static data is released at exit.
void ReleaseSheetFonts();

}  // namespace excel
