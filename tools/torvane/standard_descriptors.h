// The standard descriptors (input, output, error) as the run starts: one that
// a parent closed (`>&-`) is opened on /dev/null for reading only, so that no
// file the run opens later (the PDF's temporary, an input) takes its number
// and gets what is meant for it. A write to it still fails (EBADF), as it did
// while it was closed: output that was lost still fails the run.
#pragma once

namespace torvane_cli {

// Opens /dev/null for reading on each of descriptors 0, 1 and 2 that is
// closed; false when one could not be.
bool OpenClosedStandardDescriptors();

}  // namespace torvane_cli
