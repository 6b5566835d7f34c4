#include "signal_exit.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include "platform/files/file_replacement.h"

namespace torvane_cli {
namespace {

// The signals that would end the process at a failed write; ignored, the
// write fails instead.
constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

// Ends the process by `signal` itself, its default action restored and the
// signal let through: a shell that waits for the process then sees it killed
// by the signal (status 128 + n), and one running a script stops the script
// as on Ctrl-C, where an exit would tell it the signal was handled.
void DieBy(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

// Only async-signal-safe calls: the named temporary of a file being written
// goes (one being written without a name goes with the process), then the
// process ends by the signal. SIGQUIT keeps its default action, a core dump
// where the core-size limit (ulimit -c) allows one, as a user who quits so
// asks for. The exit is there only should the signal not end the process.
extern "C" void EndOnSignal(int signal) {
  excel::RemovePartialFile();
  DieBy(signal);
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
