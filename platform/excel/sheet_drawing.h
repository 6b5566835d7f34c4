// Draws what a sheet shows on paper onto a cairo context, in the sheet's own
// points (A1's top left at 0, 0): fills and borders of the designer's blocks,
// gridlines when asked, the cells' texts, the shapes with their pictures and
// the controls (text boxes with their text, check boxes with their state,
// labels, buttons).
#pragma once

#include <cairo.h>

#include <vector>

#include "platform/pictures/print_resolution.h"
#include "worksheet.h"

namespace excel {

// A block of the sheet in points.
struct SheetRectangle {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// What prints of the sheet: its print area, or else everything from A1 to the
// last cell text, control or shape.
SheetRectangle PrintedRectangle(cairo_t* cr, const Worksheet& sheet);

// Draws the sheet's content that lies in `printed` onto a page whose units
// are points (the PDF export is the one caller): a decoded picture prints from
// `pictures`, at no more pixels an inch than it prints at there
// (print_resolution.h). Gives the shrink-to-fit cells whose text did not fit
// even at the smallest size, and so was cut and marked with an ellipsis.
std::vector<CellArea> DrawSheet(cairo_t* cr, const Worksheet& sheet, const SheetRectangle& printed,
                                PrintedPictures& pictures);

}  // namespace excel
