// Which sheets the user sees: one sheet alone, the home sheet alone, the output
// sheets, every sheet but two; deleting the output sheets; hiding every form.
// Sheets are those of the application's active workbook, by name or position.
#pragma once

#include "host/host.h"

namespace torvane::frame {

// Hides every loaded form, shows the named worksheet and hides every other sheet.
void ShowOnlySheet(BSTR& sheetName);
// Shows the home sheet "Torvane" alone (its name left in TargetSheetName); forms untouched.
void ShowOnlyHomeSheet();
// Makes every hidden sheet whose name begins "Out" visible.
void ShowOutputSheets();
// Deletes every sheet whose name begins "Out" (case-sensitive). True when the
// walk knows that none is left: its last pass read the sheet count and every
// name and found no such sheet; false when one stayed or a read failed.
bool DeleteOutputSheets();
// Hides the two sheets named by the arguments and shows every other sheet.
void ShowAllSheetsExcept(const VARIANT& firstSheet, const VARIANT& secondSheet);
// Hides every loaded form.
void HideAllForms();

}  // namespace torvane::frame
