// Why the library could not be bound to the workbook. Binding loads the
// host-automation runtime from the library's own folder; the library answers
// only that it failed, so the front end looks for the reason itself.
#pragma once

#include <string>

#include "tools/host_workbook/library.h"

namespace torvane_cli {

// "the library could not be bound to the workbook", and where the runtime's
// file beside the library does not load, ": cannot load its runtime PATH:
// REASON", in the system loader's words, or as DamagedImage names a file the
// loader would wait on or die in ("not a regular file", "cut short: ...");
// where it loads but lacks an entry the library takes from it, ": its runtime
// PATH lacks the entry NAME: REASON"; where its operation table is missing or
// shorter than this build's, ": its runtime PATH gives no operation table" or
// ": its runtime PATH is not this build's: its operation table is N bytes,
// this library needs M".
std::string UnboundLibraryFault(const host_workbook::Library& library);

}  // namespace torvane_cli
