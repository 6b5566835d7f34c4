// The workbook's own file format: a text file, one record per line, that holds
// every sheet (name, visibility, order), its cells with their types and fonts,
// its page layout, its controls with their values and its shapes with their
// pictures, and which sheet is active. Forms are not stored: they belong to
// the workbook's code, which makes them anew.
#pragma once

#include <filesystem>

#include "workbook.h"

namespace excel {

// Error 1004 when the folder does not exist or the file cannot be written; an
// existing file is replaced whole or not at all.
TORVANE_PLATFORM_API void WriteWorkbookFile(const Workbook& workbook,
                                            const std::filesystem::path& file);
// Fills a workbook without sheets from the file. Error 1004 when the file
// cannot be read or is not a workbook file; the workbook may then hold a part
// of the file and is to be dropped (Application::openWorkbook does).
TORVANE_PLATFORM_API void ReadWorkbookFile(Workbook& workbook, const std::filesystem::path& file);

}  // namespace excel
