// A library file looked at before the system loader maps it. The loader waits
// for ever on a FIFO, and maps a file cut short inside its loaded segments (a
// copy stopped by a full disk) only to die by SIGBUS when it touches a page
// past the file's end. Every load of the program's own libraries asks this
// first, and fails as Windows' loader fails on a damaged image.
#pragma once

#include <optional>
#include <string>

#include "platform/automation/types.h"

namespace windows {

// Why `file` cannot be loaded whole: "not a regular file" (a FIFO, a folder,
// a device: never opened), "cut short: ..." when the ELF header, the program
// headers or a loaded segment (its offset and its size in the file) ends past
// the file's end, or "damaged: ..." when a header puts the program headers or
// a loaded segment further than any file reaches (where their end would pass
// 2^64). Nothing when the file loads as far as this can
// tell, and where the system loader's own words say more: no file there, a
// file it may not read, a file that is not ELF or of another class than this
// build's.
TORVANE_PLATFORM_API std::optional<std::string> DamagedImage(const char* file);

}  // namespace windows
