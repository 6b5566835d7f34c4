#include "pdf_export.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>

#include "application.h"
#include "freetype_library.h"
#include "members.h"
#include "platform/files/checked_file.h"
#include "platform/files/file_replacement.h"
#include "platform/files/host_path.h"
#include "platform/pictures/cairo_error.h"
#include "platform/pictures/memory_shortage.h"
#include "platform/pictures/picture_pattern.h"
#include "platform/pictures/picture_surface.h"
#include "sheet_drawing.h"
#include "sheet_fonts.h"
#include "workbook.h"

namespace excel {
namespace {

constexpr std::int32_t kTypePdf = 0;

struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// How much the page shrinks or grows the sheet: the zoom, or what fits the
// printable area when the fit-to-pages counts rule (never above 100 %).
double Scale(const PageLayout& layout, const SheetRectangle& content, double width, double height) {
  if (layout.zoom) return *layout.zoom / 100.0;
  double scale = 1;
  if (layout.fitToPagesWide && content.width > 0)
    scale = std::min(scale, width * *layout.fitToPagesWide / content.width);
  if (layout.fitToPagesTall && content.height > 0)
    scale = std::min(scale, height * *layout.fitToPagesTall / content.height);
  return scale;
}

// Puts `cr` in cairo's error state for no memory, as a drawing call that
// cannot have memory leaves it: its source is cairo's image for no memory.
void LoseMemory(cairo_t* cr) {
  const Surface noMemory = NoMemoryImage();
  cairo_set_source_surface(cr, noMemory.get(), 0, 0);
}

// The first error of cairo's drawing: the context's, else the surface's.
cairo_status_t DrawingStatus(cairo_t* cr, cairo_surface_t* surface) {
  const cairo_status_t status = cairo_status(cr);
  return status != CAIRO_STATUS_SUCCESS ? status : cairo_surface_status(surface);
}

// Draws the sheet's page, adding the cells whose text it cut to `cuts`; an
// error when cairo could not draw all of it (its context or the PDF surface
// in an error state).
cairo_status_t DrawPage(cairo_surface_t* surface, const Worksheet& sheet, PrintedPictures& pictures,
                        std::vector<std::u16string>& cuts) {
  const PageLayout& layout = sheet.pageLayout;
  auto [pageWidth, pageHeight] = PaperPoints(layout.paperSize).value_or(std::pair{595.28, 841.89});
  if (layout.orientation == kLandscape) std::swap(pageWidth, pageHeight);
  cairo_pdf_surface_set_size(surface, pageWidth, pageHeight);
  Context cr(cairo_create(surface));
  const double width = pageWidth - layout.leftMargin - layout.rightMargin;
  const double height = pageHeight - layout.topMargin - layout.bottomMargin;
  const SheetRectangle printed = PrintedRectangle(cr.get(), sheet);
  const double scale = Scale(layout, printed, width, height);
  double left = layout.leftMargin;
  double top = layout.topMargin;
  if (layout.centerHorizontally) left += std::max(0.0, (width - printed.width * scale) / 2);
  if (layout.centerVertically) top += std::max(0.0, (height - printed.height * scale) / 2);
  cairo_rectangle(cr.get(), layout.leftMargin, layout.topMargin, width, height);
  cairo_clip(cr.get());
  cairo_translate(cr.get(), left, top);
  cairo_scale(cr.get(), scale, scale);
  cairo_translate(cr.get(), -printed.left, -printed.top);
  for (const CellArea& cell : DrawSheet(cr.get(), sheet, printed, pictures))
    cuts.push_back(sheet.name() + u"!" + FormatAddress(cell));
  // An unmatched restore is cairo's own error state, as a failing drawing call leaves it.
  if (sheet.context().recorder.pageDrawingFails(sheet.name())) cairo_restore(cr.get());
  if (MemoryRunsShortAt(MemoryShortage::PdfPage)) LoseMemory(cr.get());
  cairo_show_page(cr.get());
  return DrawingStatus(cr.get(), surface);
}

// The temporary that ReplaceFile gives, and whether any of cairo's output was
// lost: cairo does not always carry a write that fails while the surface is
// finished into the surface's status, so the export keeps its own record.
struct PdfStream {
  int descriptor;
  std::error_code failed;  // why a write failed
};

// cairo's output, written to the temporary. After a failed write nothing more
// is written: the file is lost anyway, and a later write would leave a hole.
cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
  PdfStream& stream = *static_cast<PdfStream*>(closure);
  const std::string_view bytes(reinterpret_cast<const char*>(data), length);
  if (!stream.failed) stream.failed = WriteAll(stream.descriptor, bytes);
  return stream.failed ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
}

// Every page or none: a page that could not be drawn or a byte that could not
// be written, the last ones at the finish included, fails the whole file. The
// first error: the system's where a write failed, else cairo's
// (CAIRO_STATUS_NO_MEMORY where cairo had no memory for the PDF).
std::error_code WritePages(const std::vector<const Worksheet*>& sheets, int descriptor,
                           std::vector<std::u16string>& cuts) {
  PdfStream stream{descriptor, {}};  // outlives the surface, which writes when destroyed
  const auto error = [&stream](cairo_status_t status) {
    return stream.failed ? stream.failed : CairoError(status);
  };
  // A picture shown on every page is averaged down once for the whole PDF.
  PrintedPictures pictures;
  Surface surface(cairo_pdf_surface_create_for_stream(&WriteToStream, &stream, 595.28, 841.89));
  if (const cairo_status_t status = cairo_surface_status(surface.get());
      status != CAIRO_STATUS_SUCCESS)
    return error(status);
  for (const Worksheet* sheet : sheets)
    if (const cairo_status_t status = DrawPage(surface.get(), *sheet, pictures, cuts);
        status != CAIRO_STATUS_SUCCESS)
      return error(status);
  cairo_surface_finish(surface.get());
  return error(cairo_surface_status(surface.get()));
}

// cairo and fontconfig keep their font caches for the life of the process.
// They are released at exit, once no drawing is left, so that a leak checker
// sees everything the PDF export took come back. The picture cache's image
// and the sheet's fonts held go first: cairo's static data may not be reset
// while a surface or a font lives.
void ReleaseFontCaches() {
  DropPictureCache();
  ReleaseSheetFonts();
  cairo_debug_reset_static_data();
  ReleaseSheetFontLibrary();
  FcFini();
}

void ReleaseFontCachesAtExit() {
  static const bool registered = std::atexit(&ReleaseFontCaches) == 0;
  static_cast<void>(registered);
}

std::atomic<std::uint64_t> fontLoads{0};

// The shortfalls before which a PDF may be put in place: those of the host's
// start, else those of the export's.
std::uint64_t ShortfallsAllowed(const std::vector<const Worksheet*>& sheets) {
  return sheets.empty() ? automation::MemoryShortfalls()
                        : sheets.front()->context().shortfallsAtStart;
}

// Error 1004 where the program named the one file the PDF may be and `file`
// is not it: a name the program never checked (one the library lost in part,
// say) may be another file's, which the export would replace.
void RequireTheFileChecked(const std::filesystem::path& file) {
  const std::u16string refusal = CheckedFileRefusal(file, u"no PDF is written under another name");
  if (!refusal.empty()) automation::Fail(kHostRefused, u"Document not saved: " + refusal);
}

}  // namespace

FontLoad LoadFonts() {
  fontLoads.fetch_add(1, std::memory_order_relaxed);
  ReleaseFontCachesAtExit();
  // fontconfig may pass over an allocation that failed (its configuration or
  // a font folder read in part) and go on with what it has: a load during
  // which any allocation failed is a lack of memory.
  const std::uint64_t shortfalls = automation::MemoryShortfalls();
  FontLoad load = PrepareSheetFonts();
  if (automation::MemoryShortfalls() != shortfalls) return FontLoad::NoMemory();
  return load;
}

std::uint64_t FontLoadCount() {
  return fontLoads.load(std::memory_order_relaxed);
}

void WritePdf(const std::vector<const Worksheet*>& sheets, const std::filesystem::path& file) {
  const std::uint64_t shortfallsAllowed = ShortfallsAllowed(sheets);
  ReleaseFontCachesAtExit();
  // The faces as LoadFonts resolves them, where no program did so first; a
  // face that could not be resolved is drawn by its family name, as cairo
  // resolves it.
  static_cast<void>(PrepareSheetFonts());
  Recorder* recorder = sheets.empty() ? nullptr : &sheets.front()->context().recorder;
  if (recorder != nullptr) recorder->setPrintedCuts({});
  std::vector<std::u16string> cuts;
  // A lack of memory is no fault of the file or its folder: it is the export's
  // error, thrown out of the replacement, which then leaves nothing new.
  ReplaceFile(file, u"Document not saved", [&](int descriptor) {
    cuts.clear();
    std::error_code failed;
    {
      const PatternCopyScope copies;  // ends after the PDF's surface, gone with WritePages
      failed = WritePages(sheets, descriptor, cuts);
    }
    // cairo, zlib and the font libraries pass over some allocations that
    // fail and go on (a font's objects left out of the PDF): a file written
    // after any allocation failed cannot be vouched for, and is not put in place.
    if (failed == CairoError(CAIRO_STATUS_NO_MEMORY) ||
        (!failed && automation::MemoryShortfalls() != shortfallsAllowed))
      automation::Fail(kOutOfMemory,
                       u"Out of memory: the PDF " + HostText(file) + u" could not be written");
    return failed;
  });
  if (recorder != nullptr) recorder->setPrintedCuts(std::move(cuts));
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
  RequireTheFileChecked(file);
  Workbook* book = sheet.workbook();
  std::vector<Worksheet*> selected =
      book != nullptr ? book->selectedSheets() : std::vector<Worksheet*>{};
  if (std::find(selected.begin(), selected.end(), &sheet) == selected.end()) selected = {&sheet};
  WritePdf(std::vector<const Worksheet*>(selected.begin(), selected.end()), file);
}

}  // namespace excel
