// `torvane calculate`: the user's road through the workbook, from opening it
// to closing it.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculate_options.h"
#include "csv_table.h"
#include "memory_watch.h"
#include "pdf_target.h"
#include "project_file.h"
#include "tools/host_workbook/host_workbook.h"

namespace torvane_cli {

// The options and the files they name, read and checked.
struct CalculationInput {
  CalculateOptions options;
  std::optional<ProjectFile> project;
  CsvTable table;
  // The file under the PDF's name before the run, when --pdf is given.
  std::optional<EarlierFile> earlierPdf;
};

// Takes the command line and reads its files; throws UsageError or InputError.
CalculationInput PrepareCalculation(std::span<const std::string_view> arguments);

// The workbook the run opens: its folder is the workbook folder of the options.
host_workbook::Options WorkbookOptions(const CalculateOptions& options);

// Binds the library to `workbook`, opens it, plays the user and prints the
// output sheets' lines on `out`; every exit after the opening closes the
// workbook through its before-close event. The exit status of commands.h.
// `memory` watches the command from before the workbook was made and its
// library loaded (the system loader goes on after some allocations of its
// own that fail): a lack of memory since ends the run before it binds, or
// before its last words.
int RunCalculation(const CalculationInput& input, host_workbook::HostWorkbook& workbook,
                   std::ostream& out, std::ostream& err, const MemoryWatch& memory);
// The same, watched from now.
int RunCalculation(const CalculationInput& input, host_workbook::HostWorkbook& workbook,
                   std::ostream& out, std::ostream& err);

// The items of the design-code list of sheet "Load Cases".
std::vector<std::u16string> DesignCodeItems(host_workbook::HostWorkbook& workbook);

}  // namespace torvane_cli
