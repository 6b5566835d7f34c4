// Entry points of the steps that follow the Calculate run's output sheets:
// the logo, the PDF export and saving the workbook.
#include "calculation/logo.h"
#include "calculation/pdf_export.h"
#include "calculation/workbook_save.h"
#include "frame/entry_point.h"

using namespace torvane;

TORVANE_ENTRY(void, n3sh1sreym2sa, m2ma942pxs, ()) {
  frame::ProcedureEntry([] { calculation::ApplyLogoToOutputSheets(); });
}

TORVANE_ENTRY(void, a5mshr29tozw, j0z7gle2x, ()) {
  frame::ProcedureEntry([] { calculation::ExportOutputSheetsToPdf(); });
}

TORVANE_ENTRY(void, b4cs4a9c0zv, b7jb6pyu, ()) {
  frame::ProcedureEntry([] { calculation::SaveWorkbook(); });
}
