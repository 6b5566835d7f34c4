// How the front end meets signals: SIGINT (Ctrl-C), SIGTERM, SIGHUP (the
// terminal closed) or SIGQUIT ends it at once, by that signal once no
// temporary of a file being written is left (the shell shows 128 and the
// signal's number: 130, 143, 129, 131); a closed pipe or the file-size limit
// does not end it.
#pragma once

namespace torvane_cli {

// Sets the handlers, for the life of the process; a signal that the process
// was started ignoring stays ignored.
void ExitOnInterruption();

// Ignores SIGPIPE and SIGXFSZ: a write to a pipe whose reader has gone
// (`torvane ... | head`) or past the file-size limit (`ulimit -f`) then fails
// as any failed write does, and the run goes on to its end (the PDF written or
// refused, the workbook closed) and ends with status 1.
void LetWritesFail();

}  // namespace torvane_cli
