// ReplaceFile: a file written whole or not at all, and never a temporary left
// behind by a process that a signal ends.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "file_calls.h"
#include "file_descriptor.h"
#include "file_replacement.h"
#include "host_path.h"
#include "members.h"
#include "named_temporaries.h"

namespace excel {
namespace {

// The named temporary being written, for RemovePartialFile: its folder's
// descriptor and its name are set before the file is made and cleared once it
// is renamed, each time with the signals held back, so a handler never reads
// a half-written name. The folder stays open while the name is set.
volatile sig_atomic_t partialFolder = -1;
char partialName[NAME_MAX + 1];
volatile sig_atomic_t partialNamed = 0;

// Set by tests: every temporary is a named one, whatever the file system.
std::atomic<bool> namedOnly{false};

constexpr FileCalls kSystemCalls{};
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

void NamePartial(int folder, const std::string& name) {
  const SignalsHeld held;
  if (name.size() >= sizeof partialName) return;  // too long to make anyway
  std::memcpy(partialName, name.c_str(), name.size() + 1);
  partialFolder = folder;
  partialNamed = 1;
}

void ForgetPartial() {
  const SignalsHeld held;
  partialNamed = 0;
}

// The temporary's name: short whatever the file's name, so that a name that
// fits a folder never makes one that does not.
std::string PartialName() {
  static std::atomic<std::uint32_t> written{0};
  return ".~" + std::to_string(getpid()) + "-" + std::to_string(++written) + ".partial";
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

// The folder written into, open for the calls made relative to it, so that
// only names count against the system's limits, not the folder's path. It is
// opened for reading where it can be, since syncing it takes that; a folder
// that may be written to but not read (EACCES) is opened only as a place in
// the file system (O_PATH), which serves those calls but cannot be synced.
class Folder {
 public:
  explicit Folder(const std::filesystem::path& path) : descriptor_(Open(path, openError_)) {}

  int descriptor() const { return descriptor_.get(); }

  // Puts the folder's entries on the disk, so that a name given in it
  // survives a power cut. True too when the folder cannot be synced by its
  // nature, as durable writes in database engines take it: one that may not
  // be read cannot be opened to be synced, and some file systems sync no
  // folder (EINVAL, EBADF). False on any other failure.
  bool synced() const {
    if (openError_ != 0) return openError_ == EACCES;
    return Synced(Calls().syncFolder, descriptor()) || errno == EINVAL || errno == EBADF;
  }

 private:
  // The folder open for reading; else, with `openError` set to why not, open
  // as a place only.
  static int Open(const std::filesystem::path& path, int& openError) {
    const int readable = Calls().openFolder(path.c_str());
    if (readable >= 0) return readable;
    openError = errno;
    return open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  }

  int openError_ = 0;  // why the folder could not be opened for reading; 0: it was
  FileDescriptor descriptor_;
};

// Where a replacement stopped.
enum class Stop { None, Write, Rename, FolderSync };

// The words of each stop's error after the file's name; a stop led by the
// caller's `what` left the old file, the folder's sync stop the new one.
struct StopWords {
  bool ledByWhat;
  std::u16string_view words;
};
constexpr StopWords kStopWords[] = {
    {true, u""},
    {true, u" could not be written"},
    {true, u" could not be replaced"},
    {false,
     u" was written but not made durable: its folder could not be synced to the disk, so a "
     u"power cut may lose the file"},
};

std::u16string StopMessage(Stop stop, std::u16string_view what, const std::filesystem::path& file) {
  const StopWords& stopWords = kStopWords[static_cast<int>(stop)];
  const std::u16string lead = stopWords.ledByWhat ? std::u16string(what) + u": " : u"";
  return lead + HostText(file) + std::u16string(stopWords.words);
}

// The file being written, and how it gets its name when complete.
class Temporary {
 public:
  // A file without a name in the folder where the file system makes one and
  // /proc can give it a name later; else a named one.
  explicit Temporary(const Folder& folder) : folder_(folder.descriptor()), partial_(PartialName()) {
    if (!namedOnly && access("/proc/self/fd", X_OK) == 0)
      descriptor_ = openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor_ >= 0) return;
    // Named before it is made, so that a signal in between finds it.
    NamePartial(folder_, partial_);
    descriptor_ = openat(folder_, partial_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    named_ = descriptor_ >= 0;
    if (!named_) ForgetPartial();
  }
  ~Temporary() { discard(); }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  int descriptor() const { return descriptor_; }

  // Puts every byte written on the disk, so that the file is whole there
  // before it gets its name; false when the disk refuses them.
  bool sync() const { return Synced(Calls().syncFile, descriptor_); }

  // Closes the complete temporary and puts it in place of the file named
  // `name` in the folder; where it stopped. A failed one is removed before the
  // signals held back are let through: one that came meanwhile ends a program
  // without a handler there, and the temporary must be gone by then.
  Stop replace(const std::string& name) {
    const SignalsHeld held;
    const Stop stop = moveOver(name, held);
    if (stop != Stop::None) discard();
    return stop;
  }

 private:
  // Closes the temporary and removes it (one without a name goes on close).
  void discard() {
    if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
    if (named_) {
      unlinkat(folder_, partial_.c_str(), 0);
      ForgetPartial();
      named_ = false;
    }
  }

  // Names the temporary when it has no name yet, closes it and renames it
  // over the file. A failed close is a failed write: some file systems report
  // a lost write only there.
  Stop moveOver(const std::string& name, const SignalsHeld& held) {
    if (!named_) {
      const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
      if (linkat(AT_FDCWD, self.c_str(), folder_, partial_.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return Stop::Rename;
      NamePartial(folder_, partial_);
      named_ = true;  // removed if what follows fails
    }
    if (Calls().closeFile(std::exchange(descriptor_, -1)) != 0) return Stop::Write;
    // A signal that came meanwhile ends the process once it is let through:
    // the file stays as it was.
    if (held.signalWaits()) return Stop::Rename;
    if (renameat(folder_, partial_.c_str(), folder_, name.c_str()) != 0) return Stop::Rename;
    named_ = false;
    ForgetPartial();
    return Stop::None;
  }

  int folder_;
  std::string partial_;
  int descriptor_ = -1;
  bool named_ = false;
};

// Writes the file's temporary in the folder and renames it over the file
// named `name` there; where it stopped.
Stop WriteAndRename(const Folder& folder, const std::string& name,
                    const std::function<bool(int)>& write) {
  if (folder.descriptor() < 0) return Stop::Write;
  Temporary temporary(folder);
  if (temporary.descriptor() < 0 || !write(temporary.descriptor()) || !temporary.sync())
    return Stop::Write;
  return temporary.replace(name);
}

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
  if (partialNamed) unlinkat(partialFolder, partialName, 0);
}

void ReplaceFile(const std::filesystem::path& file, std::u16string_view what,
                 const std::function<bool(int descriptor)>& write) {
  RequireFolder(file, what);
  const Folder folder(FolderOf(file));
  Stop stop = WriteAndRename(folder, file.filename().native(), write);
  if (stop == Stop::None && !folder.synced()) stop = Stop::FolderSync;
  if (stop != Stop::None) automation::Fail(kHostRefused, StopMessage(stop, what, file));
}

}  // namespace excel
