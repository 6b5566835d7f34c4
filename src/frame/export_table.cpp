#include "frame/export_table.h"

#include <array>

namespace torvane::frame {
namespace {

constexpr bool kGuarded = true;
constexpr bool kUnguarded = false;

constexpr ExportEntry kExports[] = {
    // Binding and hand-over.
    {"SetThisWorkbook", "SetThisWorkbook", "SetThisWorkbook", 4, kUnguarded},
    {"TearDown", "TearDown", "TearDown", 0, kUnguarded},
    {"l8bqmhw9j62lqd", "l8bqmhw9j62lqd", "RegisterWorkbookObject", 8, kUnguarded},
    {"z2go2evoq", "z2go2evoq", "RegisterWorkbookCallback", 8, kUnguarded},
    {"l7ixg5d4qvkbv", "l7ixg5d4qvkbv", "ForwardWorkbookEvent", 56, kUnguarded},
    {"y6ak81nhmtwt", "y6ak81nhmtwt", "HandleCloseRequest", 4, kUnguarded},
    {"c2ju4fyprfknz2m", "c2ju4fyprfknz2m", "GetRuntimeFolder", 0, kUnguarded},

    // Frame services.

    // Combination strings.

    // Calculation and output sheets.

    // Sample sets and lists.

    // Project information.

    // Workbook start-up and interface lock.
    {"m6f9jph5njtewu0", "w7zx2gck4891", "RestoreHostInterfaceAndReset", 4, kGuarded},
};

}  // namespace

std::span<const ExportEntry> ExportTable() { return kExports; }

}  // namespace torvane::frame
