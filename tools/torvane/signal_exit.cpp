#include "signal_exit.h"

#include <signal.h>
#include <unistd.h>

#include "platform/excel/file_replacement.h"

namespace torvane_cli {
namespace {

// The signals that would end the process at a failed write; ignored, the
// write fails instead.
constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

// Only async-signal-safe calls: the named temporary of a file being written
// goes (one being written without a name goes with the process), then the
// process ends with the shell's status for the signal.
extern "C" void EndOnSignal(int signal) {
  excel::RemovePartialFile();
  _exit(128 + signal);
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (const int ending : excel::kEndingSignals) sigaddset(&action.sa_mask, ending);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void ExitOnInterruption() {
  for (const int signal : excel::kEndingSignals) {
    struct sigaction before {};
    sigaction(signal, nullptr, &before);
    if (before.sa_handler != SIG_IGN) Handle(signal, &EndOnSignal);
  }
}

void LetWritesFail() {
  for (const int signal : kWriteSignals) Handle(signal, SIG_IGN);
}

}  // namespace torvane_cli
