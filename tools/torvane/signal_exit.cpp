#include "signal_exit.h"

#include <signal.h>
#include <unistd.h>

#include "platform/excel/host_path.h"

namespace torvane_cli {
namespace {

// Only async-signal-safe calls: the named temporary of a file being written
// goes (one being written without a name goes with the process), then the
// process ends with the shell's status for the signal.
extern "C" void EndOnSignal(int signal) {
  excel::RemovePartialFile();
  _exit(128 + signal);
}

}  // namespace

void ExitOnInterruption() {
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction before {};
    sigaction(signal, nullptr, &before);
    if (before.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = &EndOnSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(signal, &action, nullptr);
  }
}

void IgnoreClosedPipes() {
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace torvane_cli
