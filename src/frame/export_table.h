// Every exported entry point of the library, as data: the export name of the
// 64-bit build, that of the 32-bit build (undecorated: ELF symbols carry no
// "_name@N"), the procedure it runs, its argument bytes in the 32-bit build and
// whether it is one of the guarded entries, which the workbook may call while
// the library is not bound (they then do nothing; here every entry does so).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace torvane::frame {

struct ExportEntry {
  std::string_view name64;
  std::string_view name32;
  std::string_view procedure;
  std::uint16_t argumentBytes32;
  bool guarded;
};

std::span<const ExportEntry> ExportTable();

}  // namespace torvane::frame
