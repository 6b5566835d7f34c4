// How the front end meets signals: SIGINT (Ctrl-C) or SIGTERM ends it at once,
// with exit status 130 or 143, leaving no temporary of a file being written; a
// closed pipe does not end it.
#pragma once

namespace torvane_cli {

// Sets the handlers, for the life of the process; a signal that the process
// was started ignoring stays ignored.
void ExitOnInterruption();

// Ignores SIGPIPE: a write to a pipe whose reader has gone (`torvane ... |
// head`) then fails as any failed write does, and the run goes on to its end
// (the PDF written, the workbook closed) and ends with status 1.
void IgnoreClosedPipes();

}  // namespace torvane_cli
