#include "sheet_drawing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/picture_pattern.h"
#include "platform/pictures/picture_surface.h"
#include "platform/pictures/print_resolution.h"
#include "sheet_fonts.h"

namespace excel {
namespace {

constexpr double kCellFontSize = 11;
constexpr double kControlFontSize = 9;
// A control's text, or a shrink-to-fit cell's, that is too wide for its room
// is drawn smaller, down to this size; only then is it cut, with an ellipsis.
constexpr double kSmallestFontSize = 5;
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
constexpr double kPadding = 2;
constexpr double kCheckBoxSize = 8;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kControlLine = 0x808080;
constexpr std::uint32_t kGridline = 0xC0C0C0;

void SetColour(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

// Strokes the current path (kept in page space) with the identity matrix and
// the line width it has on the page: under the page's scale the PDF would
// otherwise wrap every stroke in a transformation of its own.
void Stroke(cairo_t* cr) {
  double width = cairo_get_line_width(cr);
  double across = 0;
  cairo_user_to_device_distance(cr, &width, &across);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_line_width(cr, std::hypot(width, across));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void SelectFont(cairo_t* cr, bool bold, double size) {
  SelectSheetFont(cr, bold);
  cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

// Where the UTF-8 character that holds byte `at` starts, and where the one
// that starts at `at` ends.
std::size_t CharacterStart(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}
std::size_t NextCharacter(std::string_view text, std::size_t at) {
  do ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
  return at;
}

// The length of the longest start of `text` (whole characters) that is no
// wider than `room` with `tail` after it. It grows a start by doubling and
// then halves the step between the longest start that fits and the shortest
// that does not, so that it measures texts about as long as what fits, never
// the rest of a long text.
std::size_t FittingLength(cairo_t* cr, std::string_view text, std::string_view tail, double room) {
  std::string probe;
  auto fits = [&](std::size_t length) {
    probe.assign(text.substr(0, length)).append(tail);
    return TextWidth(cr, probe) <= room;
  };
  std::size_t fitting = 0;
  std::size_t tooLong = text.size() + 1;
  for (std::size_t step = 1; fitting < text.size(); step *= 2) {
    std::size_t length = CharacterStart(text, std::min(fitting + step, text.size()));
    if (length <= fitting) length = NextCharacter(text, fitting);
    if (!fits(length)) {
      tooLong = length;
      break;
    }
    fitting = length;
  }
  while (tooLong <= text.size()) {
    std::size_t middle = CharacterStart(text, fitting + (tooLong - fitting) / 2);
    if (middle <= fitting) middle = NextCharacter(text, fitting);
    if (middle >= tooLong) break;
    (fits(middle) ? fitting : tooLong) = middle;
  }
  return fitting;
}

// A text fitted to its room: the size it is drawn at, and the text itself,
// cut and ended with an ellipsis when it does not fit even at the floor.
struct FittedText {
  std::string text;
  double size = 0;
  double width = 0;
  bool cut = false;
};

// Fits a text to `room`, starting at the font already selected at `size`: a
// text too wide is drawn smaller, as small as needed but no smaller than the
// floor; a text that does not fit even then is cut there and ends with an
// ellipsis (nothing is left when not even the ellipsis fits). The text is
// measured whole once, then only at about the length that is shown.
FittedText FitText(cairo_t* cr, std::string text, double size, double room) {
  FittedText fitted{std::move(text), size, 0, false};
  fitted.width = TextWidth(cr, fitted.text);
  // Widths grow in proportion to the font size: the first step makes the text
  // fit, a second one takes up what rounding may leave over.
  for (int step = 0; fitted.width > room && fitted.size > kSmallestFontSize && step < 2; ++step) {
    fitted.size =
        std::max(kSmallestFontSize, fitted.size * room / fitted.width * (step == 0 ? 1 : 0.99));
    cairo_set_font_size(cr, fitted.size);
    fitted.width = TextWidth(cr, fitted.text);
  }
  if (fitted.width <= room) return fitted;
  fitted.cut = true;
  fitted.text.resize(FittingLength(cr, fitted.text, kEllipsis, room));
  fitted.text.append(kEllipsis);
  if (fitted.text.size() == kEllipsis.size() && TextWidth(cr, fitted.text) > room)
    fitted.text.clear();
  fitted.width = fitted.text.empty() ? 0 : TextWidth(cr, fitted.text);
  return fitted;
}

SheetRectangle CellRectangle(const SheetFormat& format, const CellArea& area) {
  const double left = format.columnLeft(area.left);
  const double top = format.rowTop(area.top);
  return {left, top, format.columnLeft(area.right + 1) - left,
          format.rowTop(area.bottom + 1) - top};
}

bool Overlaps(const SheetRectangle& a, const SheetRectangle& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

double Right(const SheetRectangle& r) {
  return r.left + r.width;
}
double Bottom(const SheetRectangle& r) {
  return r.top + r.height;
}

// ---- cells ----

std::string CellText(const Cell& cell) {
  return automation::Narrow(DisplayText(cell.value.get()));
}

// Where a cell's text starts: numbers align right, everything else left (and
// runs on over the cells to its right).
double TextLeft(const Cell& cell, const SheetRectangle& box, double width) {
  if (cell.value.type() == VT_R8) return Right(box) - kPadding - width;
  return box.left + kPadding;
}

void DrawFills(cairo_t* cr, const SheetFormat& format, const SheetRectangle& printed) {
  for (const AreaFormat& area : format.areas) {
    if (!area.fill) continue;
    const SheetRectangle box = CellRectangle(format, area.area);
    if (!Overlaps(box, printed)) continue;
    SetColour(cr, *area.fill);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_fill(cr);
  }
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

// The lines between the rows and between the columns of a block, as far as
// they can show on the printed part.
void DrawInsideLines(cairo_t* cr, const SheetFormat& format, const AreaFormat& area,
                     const SheetRectangle& box, const SheetRectangle& printed) {
  if (area.borders & kInsideHorizontal) {
    for (std::int32_t row = area.area.top + 1; row <= area.area.bottom; ++row) {
      const double y = format.rowTop(row);
      if (y > Bottom(printed)) break;
      Line(cr, box.left, y, Right(box), y);
    }
  }
  if (area.borders & kInsideVertical) {
    for (std::int32_t column = area.area.left + 1; column <= area.area.right; ++column) {
      const double x = format.columnLeft(column);
      if (x > Right(printed)) break;
      Line(cr, x, box.top, x, Bottom(box));
    }
  }
}

void DrawBorders(cairo_t* cr, const SheetFormat& format, const SheetRectangle& printed) {
  SetColour(cr, kBlack);
  for (const AreaFormat& area : format.areas) {
    if (area.borders == kNoBorder) continue;
    const SheetRectangle box = CellRectangle(format, area.area);
    if (!Overlaps(box, printed)) continue;
    cairo_set_line_width(cr, area.borderWeight);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    if (area.borders & kEdgeLeft) Line(cr, box.left, box.top, box.left, Bottom(box));
    if (area.borders & kEdgeRight) Line(cr, Right(box), box.top, Right(box), Bottom(box));
    if (area.borders & kEdgeTop) Line(cr, box.left, box.top, Right(box), box.top);
    if (area.borders & kEdgeBottom) Line(cr, box.left, Bottom(box), Right(box), Bottom(box));
    DrawInsideLines(cr, format, area, box, printed);
    Stroke(cr);
  }
}

void DrawGridlines(cairo_t* cr, const SheetFormat& format, const SheetRectangle& printed) {
  SetColour(cr, kGridline);
  cairo_set_line_width(cr, 0.5);
  for (std::int32_t row = 1; row <= kMaxRows && format.rowTop(row) <= Bottom(printed); ++row)
    Line(cr, printed.left, format.rowTop(row), Right(printed), format.rowTop(row));
  for (std::int32_t column = 1;
       column <= kMaxColumns && format.columnLeft(column) <= Right(printed); ++column)
    Line(cr, format.columnLeft(column), printed.top, format.columnLeft(column), Bottom(printed));
  Stroke(cr);
}

// Where a text cell's text may run to, as the host lets it run on over the
// empty cells to its right: the next cell in its row that shows a value, or
// the edge of the printed part.
double RunOnEdge(const Worksheet& sheet, CellStore::CellMap::const_iterator cell,
                 const SheetRectangle& printed) {
  const CellStore::CellMap& cells = sheet.cells().cells();
  const std::int32_t row = CellStore::RowOf(cell->first);
  for (auto next = std::next(cell); next != cells.end() && CellStore::RowOf(next->first) == row;
       ++next) {
    if (!next->second.value.isEmpty())
      return std::min(Right(printed), sheet.format.columnLeft(CellStore::ColumnOf(next->first)));
  }
  return Right(printed);
}

// A text cell's text, within its room: its merged block, or as far as it may
// run on. A shrink-to-fit cell's text is fitted as a control's is; another's
// is cut where its room ends, as the host clips it. True when a shrink-to-fit
// cell's text was cut.
bool DrawCell(cairo_t* cr, const Worksheet& sheet, CellStore::CellMap::const_iterator at,
              const SheetRectangle& printed) {
  const auto& [key, cell] = *at;
  const std::int32_t row = CellStore::RowOf(key);
  const std::int32_t column = CellStore::ColumnOf(key);
  const CellArea* merged = sheet.format.mergedAt(row, column);
  if (merged != nullptr && (merged->top != row || merged->left != column)) return false;
  const SheetRectangle box =
      CellRectangle(sheet.format, merged != nullptr ? *merged : CellArea{row, column, row, column});
  if (!Overlaps(box, printed)) return false;
  std::string text = CellText(cell);
  if (text.empty()) return false;
  SelectFont(cr, cell.bold, kCellFontSize);
  double width = TextWidth(cr, text);
  const double left = TextLeft(cell, box, width);
  bool cut = false;
  if (cell.value.type() != VT_R8) {
    const double edge =
        merged != nullptr ? std::min(Right(box), Right(printed)) : RunOnEdge(sheet, at, printed);
    const double room = edge - kPadding / 2 - left;
    if (width > room && cell.shrinkToFit) {
      FittedText fitted = FitText(cr, std::move(text), kCellFontSize, room);
      text = std::move(fitted.text);
      width = fitted.width;
      cut = fitted.cut;
    } else if (width > room) {
      text.resize(FittingLength(cr, text, {}, room));
      width = TextWidth(cr, text);
    }
  }
  const double baseline = Bottom(box) - 3.5;
  cairo_move_to(cr, left, baseline);
  cairo_show_text(cr, text.c_str());
  if (cell.underline != kUnderlineNone) {
    cairo_set_line_width(cr, 0.6);
    Line(cr, left, baseline + 1.5, left + width, baseline + 1.5);
    Stroke(cr);
  }
  return cut;
}

std::vector<CellArea> DrawCells(cairo_t* cr, const Worksheet& sheet,
                                const SheetRectangle& printed) {
  SetColour(cr, kBlack);
  std::vector<CellArea> cut;
  const CellStore::CellMap& cells = sheet.cells().cells();
  for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
    if (!DrawCell(cr, sheet, cell, printed)) continue;
    const std::int32_t row = CellStore::RowOf(cell->first);
    const std::int32_t column = CellStore::ColumnOf(cell->first);
    cut.push_back({row, column, row, column});
  }
  return cut;
}

// ---- shapes ----

// The length on the page, in points, of the distance (dx, dy) in user space.
double PageLength(cairo_t* cr, double dx, double dy) {
  cairo_user_to_device_distance(cr, &dx, &dy);
  return std::hypot(dx, dy);
}

// A picture frame: its outline and the picture, scaled to fit inside it
// without distortion and centred. A decoded picture prints from no more pixels
// an inch than the bound for the size it prints at on the page
// (print_resolution.h), averaged down to them once for the export, and drawn
// over the place of its own pixels. Where there is no memory for those pixels,
// the drawing fails as cairo's own does then, and the page with it.
void DrawShape(cairo_t* cr, const Shape& shape, PrintedPictures& pictures) {
  const Bounds& b = shape.bounds;
  SetColour(cr, kControlLine);
  cairo_set_line_width(cr, 0.5);
  cairo_rectangle(cr, b.left, b.top, b.width, b.height);
  Stroke(cr);
  cairo_surface_t* image = PictureSurface(shape.picture);
  if (image == nullptr) return;
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const double inset = 2;
  const double room = std::min(b.width, b.height) > 2 * inset ? inset : 0;
  const double scale = std::min((b.width - 2 * room) / width, (b.height - 2 * room) / height);
  if (width <= 0 || height <= 0 || scale <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, b.left + (b.width - width * scale) / 2,
                  b.top + (b.height - height * scale) / 2);
  cairo_scale(cr, scale, scale);
  const PixelSize size =
      PrintedPixels({width, height}, PageLength(cr, width, 0), PageLength(cr, 0, height));
  if (const auto printed = pictures.at(shape.picture.content->image, size)) {
    // Over the place of the picture's own pixels, whatever it prints from: an
    // embedded JPEG prints from its own bytes at any size.
    cairo_surface_t* drawn = printed->surface();
    cairo_scale(cr, double(width) / cairo_image_surface_get_width(drawn),
                double(height) / cairo_image_surface_get_height(drawn));
    const Pattern picture = PicturePattern(*printed);
    cairo_set_source(cr, picture.get());
    cairo_paint(cr);
  } else {
    const Surface noMemory = NoMemoryImage();  // puts the context in cairo's error state
    cairo_set_source_surface(cr, noMemory.get(), 0, 0);
  }
  cairo_restore(cr);
}

// ---- controls ----

// A control's text, from `left` to its right edge, centred on its height,
// fitted to the box (FitText).
void ShowText(cairo_t* cr, std::string text, double left, const Bounds& b) {
  const double room = b.left + b.width - kPadding / 2 - left;
  if (text.empty() || room <= 0) return;
  SelectFont(cr, false, kControlFontSize);
  const FittedText fitted = FitText(cr, std::move(text), kControlFontSize, room);
  if (fitted.text.empty()) return;
  SetColour(cr, kBlack);
  cairo_move_to(cr, left, b.top + (b.height + fitted.size) / 2 - fitted.size / 6);
  cairo_show_text(cr, fitted.text.c_str());
}

void Outline(cairo_t* cr, const Bounds& b) {
  SetColour(cr, kControlLine);
  cairo_set_line_width(cr, 0.5);
  cairo_rectangle(cr, b.left, b.top, b.width, b.height);
  Stroke(cr);
}

// The box, ticked when the value is True, and the caption beside it.
void DrawCheckBox(cairo_t* cr, const Control& control) {
  const Bounds& b = control.bounds();
  const double size = std::min(kCheckBoxSize, b.height - 2);
  const double left = b.left + kPadding;
  const double top = b.top + (b.height - size) / 2;
  SetColour(cr, kBlack);
  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, left, top, size, size);
  Stroke(cr);
  if (control.checked()) {
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, left + size * 0.2, top + size * 0.55);
    cairo_line_to(cr, left + size * 0.42, top + size * 0.8);
    cairo_line_to(cr, left + size * 0.82, top + size * 0.2);
    Stroke(cr);
  }
  ShowText(cr, automation::Narrow(control.caption()), left + size + 3, b);
}

void DrawButton(cairo_t* cr, const Control& control) {
  const Bounds& b = control.bounds();
  Outline(cr, b);
  const std::string caption = automation::Narrow(control.caption());
  SelectFont(cr, false, kControlFontSize);
  ShowText(cr, caption, b.left + std::max(kPadding, (b.width - TextWidth(cr, caption)) / 2), b);
}

// A control's text is fitted to its box across; its height is the
// designer's: a box lower than its text lets the text stand over its top and
// bottom edges, which the page does not clip for each control.
void DrawControl(cairo_t* cr, const Control& control) {
  const Bounds& b = control.bounds();
  switch (control.type()) {
    case ControlType::TextBox:
    case ControlType::ComboBox:
      Outline(cr, b);
      ShowText(cr, automation::Narrow(control.text()), b.left + kPadding, b);
      break;
    case ControlType::CheckBox:
      DrawCheckBox(cr, control);
      break;
    case ControlType::Label:
      ShowText(cr, automation::Narrow(control.caption()), b.left, b);
      break;
    case ControlType::CommandButton:
      DrawButton(cr, control);
      break;
    default:
      Outline(cr, b);
  }
}

// ---- the printed part ----

SheetRectangle ContentRectangle(cairo_t* cr, const Worksheet& sheet) {
  double right = 0;
  double bottom = 0;
  auto include = [&](double r, double b) {
    right = std::max(right, r);
    bottom = std::max(bottom, b);
  };
  for (const auto& [key, cell] : sheet.cells().cells()) {
    const std::int32_t row = CellStore::RowOf(key);
    const std::int32_t column = CellStore::ColumnOf(key);
    const SheetRectangle box = CellRectangle(sheet.format, {row, column, row, column});
    const std::string text = CellText(cell);
    SelectFont(cr, cell.bold, kCellFontSize);
    const double width = TextWidth(cr, text);
    include(std::max(Right(box), TextLeft(cell, box, width) + width + kPadding), Bottom(box));
  }
  std::vector<Control*> controls;
  sheet.controls().collect(controls, true);
  for (const Control* control : controls) {
    const Bounds& b = control->bounds();
    include(b.left + b.width, b.top + b.height);
  }
  for (const auto& shape : sheet.shapes())
    include(shape->bounds.left + shape->bounds.width, shape->bounds.top + shape->bounds.height);
  return {0, 0, right, bottom};
}

}  // namespace

SheetRectangle PrintedRectangle(cairo_t* cr, const Worksheet& sheet) {
  if (const auto& area = sheet.pageLayout.printArea) return CellRectangle(sheet.format, *area);
  return ContentRectangle(cr, sheet);
}

std::vector<CellArea> DrawSheet(cairo_t* cr, const Worksheet& sheet, const SheetRectangle& printed,
                                PrintedPictures& pictures) {
  cairo_save(cr);
  // A border on the edge of the printed part prints whole.
  const double edge = 1;
  cairo_rectangle(cr, printed.left - edge, printed.top - edge, printed.width + 2 * edge,
                  printed.height + 2 * edge);
  cairo_clip(cr);
  DrawFills(cr, sheet.format, printed);
  if (sheet.pageLayout.printGridlines) DrawGridlines(cr, sheet.format, printed);
  DrawBorders(cr, sheet.format, printed);
  std::vector<CellArea> cut = DrawCells(cr, sheet, printed);
  for (const auto& shape : sheet.shapes()) DrawShape(cr, *shape, pictures);
  std::vector<Control*> controls;
  sheet.controls().collect(controls, true);
  for (const Control* control : controls) {
    if (control->visible()) DrawControl(cr, *control);
  }
  cairo_restore(cr);
  return cut;
}

}  // namespace excel
