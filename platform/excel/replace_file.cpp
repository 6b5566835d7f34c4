// ReplaceFile: a file written whole or not at all, and never a temporary left
// behind by a process that a signal ends.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "file_calls.h"
#include "host_path.h"
#include "members.h"
#include "named_temporaries.h"

namespace excel {
namespace {

// The named temporary being written, for RemovePartialFile: the path is set
// before the file is made and cleared once it is renamed, each time with the
// signals held back, so a handler never reads a half-written path.
char partialPath[4096];
volatile sig_atomic_t partialNamed = 0;

// Set by tests: every temporary is a named one, whatever the file system.
std::atomic<bool> namedOnly{false};

constexpr FileCalls kSystemCalls{&fsync, &close, &fsync};
// Set by tests: calls that fail where the system's would not.
std::atomic<const FileCalls*> fileCalls{&kSystemCalls};

const FileCalls& Calls() {
  return *fileCalls.load();
}

// Retries a sync that a signal interrupted; false when it fails.
bool Synced(int (*sync)(int), int descriptor) {
  while (sync(descriptor) != 0)
    if (errno != EINTR) return false;
  return true;
}

sigset_t EndingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : kEndingSignals) sigaddset(&signals, signal);
  return signals;
}

// The ending signals held back for the life of the object: a handler that
// ends the process runs before it or after it, never in the middle.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t held = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

  // True when an ending signal came while held and was not held before.
  bool signalWaits() const {
    sigset_t pending;
    if (sigpending(&pending) != 0) return false;
    for (const int signal : kEndingSignals)
      if (sigismember(&pending, signal) && !sigismember(&before_, signal)) return true;
    return false;
  }

 private:
  sigset_t before_;
};

void NamePartial(const std::filesystem::path& partial) {
  const SignalsHeld held;
  const std::string& text = partial.native();
  if (text.size() >= sizeof partialPath) return;  // too long to open anyway
  std::memcpy(partialPath, text.c_str(), text.size() + 1);
  partialNamed = 1;
}

void ForgetPartial() {
  const SignalsHeld held;
  partialNamed = 0;
}

// The temporary's name beside the file: short whatever the file's name, so
// that a name that fits a folder never makes one that does not.
std::filesystem::path PartialName(const std::filesystem::path& file) {
  static std::atomic<std::uint32_t> written{0};
  return file.parent_path() /
         (".~" + std::to_string(getpid()) + "-" + std::to_string(++written) + ".partial");
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

// Where a replacement stopped; the words of its error follow the file's name.
enum class Stop { kNone, kWrite, kRename, kFolderSync };

constexpr std::u16string_view kStopWords[] = {
    u"", u" could not be written", u" could not be replaced",
    u" was written but may not survive a power cut: the folder could not be synced to the "
    u"disk"};

// The file being written, and how it gets its name when complete.
class Temporary {
 public:
  // A file without a name in the file's folder where the file system makes
  // one and /proc can give it a name later; else a named one.
  explicit Temporary(const std::filesystem::path& file) : partial_(PartialName(file)) {
    if (!namedOnly && access("/proc/self/fd", X_OK) == 0)
      descriptor_ = open(FolderOf(file).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor_ >= 0) return;
    // Named before it is made, so that a signal in between finds it.
    NamePartial(partial_);
    descriptor_ = open(partial_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    named_ = descriptor_ >= 0;
    if (!named_) ForgetPartial();
  }
  ~Temporary() { discard(); }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  int descriptor() const { return descriptor_; }

  // Puts every byte written on the disk, so that the file is whole there
  // before it gets its name; false when the disk refuses them.
  bool flush() const { return Synced(Calls().syncFile, descriptor_); }

  // Closes the complete temporary and puts it in the file's place; where it
  // stopped. A failed one is removed before the signals held back are let
  // through: one that came meanwhile ends a program without a handler there,
  // and the temporary must be gone by then.
  Stop replace(const std::filesystem::path& file) {
    const SignalsHeld held;
    const Stop stop = moveOver(file, held);
    if (stop != Stop::kNone) discard();
    return stop;
  }

 private:
  // Closes the temporary and removes it (one without a name goes on close).
  void discard() {
    if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
    if (named_) {
      unlink(partial_.c_str());
      ForgetPartial();
      named_ = false;
    }
  }

  // Names the temporary when it has no name yet, closes it and renames it
  // over the file. A failed close is a failed write: some file systems report
  // a lost write only there.
  Stop moveOver(const std::filesystem::path& file, const SignalsHeld& held) {
    if (!named_) {
      const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
      if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, partial_.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return Stop::kRename;
      NamePartial(partial_);
      named_ = true;  // removed if what follows fails
    }
    if (Calls().closeFile(std::exchange(descriptor_, -1)) != 0) return Stop::kWrite;
    // A signal that came meanwhile ends the process once it is let through:
    // the file stays as it was.
    if (held.signalWaits()) return Stop::kRename;
    if (rename(partial_.c_str(), file.c_str()) != 0) return Stop::kRename;
    named_ = false;
    ForgetPartial();
    return Stop::kNone;
  }

  std::filesystem::path partial_;
  int descriptor_ = -1;
  bool named_ = false;
};

// Writes the file's temporary and renames it over the file; where it stopped.
Stop WriteAndRename(const std::filesystem::path& file, const std::function<bool(int)>& write) {
  Temporary temporary(file);
  if (temporary.descriptor() < 0 || !write(temporary.descriptor()) || !temporary.flush())
    return Stop::kWrite;
  return temporary.replace(file);
}

// A folder open for reading, closed with the object.
class OpenFolder {
 public:
  explicit OpenFolder(const std::filesystem::path& folder)
      : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~OpenFolder() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  // Puts the folder's entries on the disk, so that a name given in it
  // survives a power cut; false when it cannot.
  bool sync() const { return descriptor_ >= 0 && Synced(Calls().syncFolder, descriptor_); }

 private:
  int descriptor_;
};

}  // namespace

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void UseNamedTemporaries(bool on) {
  namedOnly = on;
}

void UseFileCalls(const FileCalls* calls) {
  fileCalls = calls == nullptr ? &kSystemCalls : calls;
}

void RemovePartialFile() noexcept {
  if (partialNamed) unlink(partialPath);
}

void ReplaceFile(const std::filesystem::path& file, std::u16string_view what,
                 const std::function<bool(int descriptor)>& write) {
  RequireFolder(file, what);
  Stop stop = WriteAndRename(file, write);
  if (stop == Stop::kNone && !OpenFolder(FolderOf(file)).sync()) stop = Stop::kFolderSync;
  if (stop != Stop::kNone)
    automation::Fail(kHostRefused, std::u16string(what) + u": " + HostText(file) +
                                       std::u16string(kStopWords[static_cast<int>(stop)]));
}

}  // namespace excel
