// The one file a program checked before it handed a run to the library (the
// PDF's path), to which it may hold the process's writes and deletes: a name
// the library built after something went wrong (an allocation that failed
// while it joined the folder and the name) may be another file's, in another
// folder, which the run never looked at.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/types.h"

namespace excel {

// From now on the file may be `file` only; an empty path allows none, and no
// value lifts the hold.
TORVANE_PLATFORM_API void HoldToCheckedFile(std::optional<std::filesystem::path> file);
// The file held to, or none.
TORVANE_PLATFORM_API std::optional<std::filesystem::path> CheckedFile();
// Nothing where no file is held to or `file` is it, the same path once both
// are normalised; else the words of a refusal, naming both paths and ending
// with `refusal`: "F is not the PDF's name the program checked (C): refusal".
TORVANE_PLATFORM_API std::u16string CheckedFileRefusal(const std::filesystem::path& file,
                                                       std::u16string_view refusal);

}  // namespace excel
