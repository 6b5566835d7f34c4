// File paths as the host takes them: the library builds them Windows-style
// (folder & "\" & name), so a backslash separates folders as a slash does,
// and separators in a row are one, as the system takes them: the folder "/"
// and a name give "/LC0.pdf", never "//LC0.pdf", in every message too.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/automation/types.h"

namespace excel {

TORVANE_PLATFORM_API std::filesystem::path HostPath(std::u16string_view text);
TORVANE_PLATFORM_API std::u16string HostText(const std::filesystem::path& path);
// Error 1004 with `what` and the path when the folder of `file` does not exist.
TORVANE_PLATFORM_API void RequireFolder(const std::filesystem::path& file,
                                        std::u16string_view what);

}  // namespace excel
