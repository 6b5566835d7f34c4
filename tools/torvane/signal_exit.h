// How the front end ends on SIGINT (Ctrl-C) or SIGTERM: at once, with exit
// status 130 or 143, leaving no temporary of a file being written.
#pragma once

namespace torvane_cli {

// Sets the handlers, for the life of the process; a signal that the process
// was started ignoring stays ignored.
void ExitOnInterruption();

}  // namespace torvane_cli
