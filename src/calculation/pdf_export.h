// The PDF export of the output sheets: every worksheet of the workbook whose
// name begins "Out" on one A4 portrait page of one file, named after the
// member designation, in the workbook's folder.
#pragma once

namespace torvane::calculation {

// Lays the output sheets out, selects them together and has the host export
// them, then tells the user where the file lies. Afterwards every sheet has
// the visibility it had before, the first worksheet is selected, and alerts
// and screen updating are on. Failures show the box "PDF Export Failed".
void ExportOutputSheetsToPdf();

}  // namespace torvane::calculation
