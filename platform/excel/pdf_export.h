// ExportAsFixedFormat: one real PDF file (written with cairo) with one page per
// sheet, laid out as each sheet's PageSetup says: the print area, paper size,
// orientation, margins, centring, zoom or fit to one page (approximated: a
// sheet never takes more than one page), gridlines. A page shows what
// sheet_drawing.h draws; pictures are embedded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "font_load.h"
#include "worksheet.h"

namespace excel {

// Worksheet.ExportAsFixedFormat with its arguments (by name or position):
// Type (0 PDF), Filename, Quality, IncludeDocProperties, IgnorePrintAreas,
// From, To, OpenAfterPublish. Exports the selected group when the sheet
// belongs to it, else the sheet alone. ".pdf" is added to a file name without it.
TORVANE_PLATFORM_API void ExportAsFixedFormat(Worksheet& sheet, const MemberCall& call);

// Writes the sheets into one PDF file, replacing a file that is there. Error
// 1004 when the folder does not exist or the file cannot be written; 7 when
// cairo had no memory for it (the surface or a page's drawing). Either way
// nothing new is left under the file's name.
TORVANE_PLATFORM_API void WritePdf(const std::vector<const Worksheet*>& sheets,
                                   const std::filesystem::path& file);

// Loads fontconfig's configuration and font list and resolves the fonts a
// sheet is drawn in now, which the first PDF would do otherwise: a program
// that will write a PDF calls it at start-up, before its work takes memory
// (fontconfig's loading and matching do not survive every lack of memory).
// Each font's file is looked at and opened then, and the PDF's text is drawn
// from it as opened. Says how it ended: no memory for it, or a font file
// fontconfig gives that cannot be read (not a regular file, or one the
// system or FreeType cannot open), with why. All of it is released at exit.
TORVANE_PLATFORM_API FontLoad LoadFonts();
// How many times this process called LoadFonts.
TORVANE_PLATFORM_API std::uint64_t FontLoadCount();

}  // namespace excel
