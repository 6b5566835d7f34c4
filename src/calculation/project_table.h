// The project data table and the sheet numbers of an output sheet: the
// controls that every output sheet carries from sheet "Master".
#pragma once

#include <cstdint>

#include "calculation/project_info.h"

namespace torvane::calculation {

// Sets the 28 project data controls of the named worksheet to the values.
// A missing sheet or control is skipped; nothing is reported.
void WriteProjectInfoToOutputSheet(BSTR& sheetName, const ProjectInfoRefs& info);
// Sets txtSheNum to the sheet number and txtTotSheNum to the sheet total.
void WriteSheetNumbers(std::int16_t& sheetNumber, BSTR& sheetName, std::int16_t& sheetTotal);

}  // namespace torvane::calculation
