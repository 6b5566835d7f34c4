#include "pdf_export.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <memory>

#include "host_path.h"
#include "members.h"
#include "png_reader.h"
#include "workbook.h"

namespace excel {
namespace {

constexpr double kColumnWidth = 48;  // points: the host's standard column
constexpr double kRowHeight = 15;
constexpr double kCellFontSize = 11;
constexpr double kControlFontSize = 9;
constexpr double kCellPadding = 2;
constexpr std::int32_t kTypePdf = 0;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

struct Extent {
  double width = 0;
  double height = 0;
  void include(double right, double bottom) {
    width = std::max(width, right);
    height = std::max(height, bottom);
  }
};

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

void SelectFont(cairo_t* cr, bool bold, double size) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Where a cell's text starts: numbers align right, everything else left.
double TextLeft(const Cell& cell, std::int32_t column, double width) {
  const double left = (column - 1) * kColumnWidth;
  if (cell.value.type() == VT_R8) return left + kColumnWidth - kCellPadding - width;
  return left + kCellPadding;
}

Extent ContentExtent(cairo_t* cr, const Worksheet& sheet) {
  Extent extent;
  for (const auto& [key, cell] : sheet.cells().cells()) {
    const std::string text = automation::Narrow(DisplayText(cell.value.get()));
    const std::int32_t row = CellStore::RowOf(key);
    const std::int32_t column = CellStore::ColumnOf(key);
    SelectFont(cr, cell.bold, kCellFontSize);
    const double right =
        std::max(column * kColumnWidth,
                 TextLeft(cell, column, TextWidth(cr, text)) + TextWidth(cr, text) + kCellPadding);
    extent.include(right, row * kRowHeight);
  }
  std::vector<Control*> controls;
  sheet.controls().collect(controls, true);
  for (const Control* control : controls) {
    const Bounds& b = control->bounds();
    extent.include(b.left + b.width, b.top + b.height);
  }
  for (const auto& shape : sheet.shapes())
    extent.include(shape->bounds.left + shape->bounds.width,
                   shape->bounds.top + shape->bounds.height);
  return extent;
}

void DrawGridlines(cairo_t* cr, const Worksheet& sheet) {
  const auto used = sheet.cells().usedArea();
  if (!used) return;
  const double right = used->right * kColumnWidth;
  const double bottom = used->bottom * kRowHeight;
  cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
  cairo_set_line_width(cr, 0.5);
  for (std::int32_t row = 0; row <= used->bottom; ++row) {
    cairo_move_to(cr, 0, row * kRowHeight);
    cairo_line_to(cr, right, row * kRowHeight);
  }
  for (std::int32_t column = 0; column <= used->right; ++column) {
    cairo_move_to(cr, column * kColumnWidth, 0);
    cairo_line_to(cr, column * kColumnWidth, bottom);
  }
  cairo_stroke(cr);
}

void DrawCells(cairo_t* cr, const Worksheet& sheet) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const auto& [key, cell] : sheet.cells().cells()) {
    const std::string text = automation::Narrow(DisplayText(cell.value.get()));
    if (text.empty()) continue;
    SelectFont(cr, cell.bold, kCellFontSize);
    const double width = TextWidth(cr, text);
    const double left = TextLeft(cell, CellStore::ColumnOf(key), width);
    const double baseline = CellStore::RowOf(key) * kRowHeight - 3.5;
    cairo_move_to(cr, left, baseline);
    cairo_show_text(cr, text.c_str());
    if (cell.underline != kUnderlineNone) {
      cairo_set_line_width(cr, 0.6);
      cairo_move_to(cr, left, baseline + 1.5);
      cairo_line_to(cr, left + width, baseline + 1.5);
      cairo_stroke(cr);
    }
  }
}

// The text a control shows on paper.
std::string ControlText(const Control& control) {
  switch (control.type()) {
    case ControlType::TextBox:
    case ControlType::ComboBox:
      return automation::Narrow(control.text());
    case ControlType::Image:
    case ControlType::MultiPage:
      return {};
    default:
      return automation::Narrow(control.caption());
  }
}

void DrawControl(cairo_t* cr, const Control& control) {
  const Bounds& b = control.bounds();
  cairo_save(cr);
  cairo_rectangle(cr, b.left, b.top, b.width, b.height);
  cairo_clip_preserve(cr);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  double textLeft = b.left + kCellPadding;
  if (control.type() == ControlType::CheckBox) {
    const double box = std::min(9.0, b.height - 2);
    cairo_rectangle(cr, b.left + 2, b.top + (b.height - box) / 2, box, box);
    if (control.checked()) {
      cairo_move_to(cr, b.left + 2, b.top + (b.height - box) / 2);
      cairo_rel_line_to(cr, box, box);
      cairo_rel_move_to(cr, 0, -box);
      cairo_rel_line_to(cr, -box, box);
    }
    cairo_stroke(cr);
    textLeft += box + 2;
  }
  const std::string text = ControlText(control);
  if (!text.empty()) {
    SelectFont(cr, false, kControlFontSize);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, textLeft, b.top + (b.height + kControlFontSize) / 2 - 1.5);
    cairo_show_text(cr, text.c_str());
  }
  cairo_restore(cr);
}

void DrawPicture(cairo_t* cr, const Shape& shape) {
  if (shape.picture.empty()) return;
  PngReader reader{&shape.picture.png};
  Surface image(cairo_image_surface_create_from_png_stream(ReadPng, &reader));
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return;
  const double width = cairo_image_surface_get_width(image.get());
  const double height = cairo_image_surface_get_height(image.get());
  if (width <= 0 || height <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, shape.bounds.left, shape.bounds.top);
  cairo_scale(cr, shape.bounds.width / width, shape.bounds.height / height);
  cairo_set_source_surface(cr, image.get(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// How much the page shrinks or grows the sheet: the zoom, or what fits the
// printable area when the fit-to-pages counts rule (never above 100 %).
double Scale(const PageLayout& layout, const Extent& content, double width, double height) {
  if (layout.zoom) return *layout.zoom / 100.0;
  double scale = 1;
  if (layout.fitToPagesWide && content.width > 0)
    scale = std::min(scale, width * *layout.fitToPagesWide / content.width);
  if (layout.fitToPagesTall && content.height > 0)
    scale = std::min(scale, height * *layout.fitToPagesTall / content.height);
  return scale;
}

void DrawPage(cairo_surface_t* surface, const Worksheet& sheet) {
  const PageLayout& layout = sheet.pageLayout;
  auto [pageWidth, pageHeight] = PaperPoints(layout.paperSize).value_or(std::pair{595.28, 841.89});
  if (layout.orientation == kLandscape) std::swap(pageWidth, pageHeight);
  cairo_pdf_surface_set_size(surface, pageWidth, pageHeight);
  Context cr(cairo_create(surface));
  const double width = pageWidth - layout.leftMargin - layout.rightMargin;
  const double height = pageHeight - layout.topMargin - layout.bottomMargin;
  const Extent content = ContentExtent(cr.get(), sheet);
  const double scale = Scale(layout, content, width, height);
  double left = layout.leftMargin;
  double top = layout.topMargin;
  if (layout.centerHorizontally) left += std::max(0.0, (width - content.width * scale) / 2);
  if (layout.centerVertically) top += std::max(0.0, (height - content.height * scale) / 2);
  cairo_rectangle(cr.get(), layout.leftMargin, layout.topMargin, width, height);
  cairo_clip(cr.get());
  cairo_translate(cr.get(), left, top);
  cairo_scale(cr.get(), scale, scale);
  if (layout.printGridlines) DrawGridlines(cr.get(), sheet);
  DrawCells(cr.get(), sheet);
  for (const auto& shape : sheet.shapes()) DrawPicture(cr.get(), *shape);
  std::vector<Control*> controls;
  sheet.controls().collect(controls, true);
  for (const Control* control : controls) {
    if (control->visible()) DrawControl(cr.get(), *control);
  }
  cairo_show_page(cr.get());
}

bool WritePages(const std::vector<const Worksheet*>& sheets, const std::filesystem::path& to) {
  Surface surface(cairo_pdf_surface_create(to.c_str(), 595.28, 841.89));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  for (const Worksheet* sheet : sheets) DrawPage(surface.get(), *sheet);
  cairo_surface_finish(surface.get());
  return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

void WritePdf(const std::vector<const Worksheet*>& sheets, const std::filesystem::path& file) {
  ReplaceFile(file, u"Document not saved",
              [&sheets](const std::filesystem::path& to) { return WritePages(sheets, to); });
}

void ExportAsFixedFormat(Worksheet& sheet, const MemberCall& call) {
  const VARIANT* type = OptionalArgument(call, 0, u"Type");
  if (type == nullptr || automation::LongOf(*type) != kTypePdf)
    automation::Fail(kHostRefused,
                     u"Method ExportAsFixedFormat of object Worksheet failed: this "
                     u"host writes PDF (Type 0) only");
  std::filesystem::path file = HostPath(TextArgument(call, 1, u"Filename"));
  // The name's own ending decides, so that a file named ".pdf" keeps its name.
  std::string name = file.filename().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!name.ends_with(".pdf")) file += ".pdf";
  Workbook* book = sheet.workbook();
  std::vector<Worksheet*> selected =
      book != nullptr ? book->selectedSheets() : std::vector<Worksheet*>{};
  if (std::find(selected.begin(), selected.end(), &sheet) == selected.end()) selected = {&sheet};
  WritePdf(std::vector<const Worksheet*>(selected.begin(), selected.end()), file);
}

}  // namespace excel
