// ReplaceFile: a file written whole or not at all, and never a temporary left
// behind by a process that a signal ends.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "file_calls.h"
#include "file_descriptor.h"
#include "file_replacement.h"
#include "host_path.h"
#include "named_temporaries.h"
#include "platform/automation/dispatch_object.h"
#include "platform/automation/host_errors.h"
#include "platform/automation/utf8.h"

namespace excel {

using enum automation::host_errors::HostErrorNumber;
namespace {

// The error of the system call that failed last (errno).
std::error_code LastSystemError() {
  return {errno, std::system_category()};
}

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

// Retries a sync that a signal interrupted; why it failed, or no error.
std::error_code Synced(int (*sync)(int), int descriptor) {
  while (sync(descriptor) != 0)
    if (errno != EINTR) return LastSystemError();
  return {};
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

// How many names a temporary tries while each is taken by another file.
constexpr int kNameAttempts = 100;

// A temporary's name that no other program can guess, so that none can take
// it first (in a shared sticky folder, say) and deny the write: ".~", 16
// random letters and digits (80 bits), ".partial". Short whatever the file's
// name, so that a name that fits a folder never makes one that does not.
// Empty, with errno set, when the system gives no random bytes.
std::string PartialName() {
  constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz234567";
  std::array<unsigned char, 16> random{};
  ssize_t got;
  while ((got = getrandom(random.data(), random.size(), 0)) < 0 && errno == EINTR) {
  }
  if (got != static_cast<ssize_t>(random.size())) return {};
  std::string name = ".~";
  for (const unsigned char byte : random) name += kAlphabet[byte % kAlphabet.size()];
  return name + ".partial";
}

// Makes a file under a fresh name through `make` (a call that fails with
// EEXIST where the name is taken), trying another name while it is; `name`
// is the one made. The call's result, or -1 with errno set.
int MadeUnderFreshName(std::string& name, const std::function<int(const std::string&)>& make) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = PartialName();
    if (name.empty()) return -1;
    const int made = make(name);
    if (made >= 0 || errno != EEXIST) return made;
  }
  return -1;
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
  explicit Folder(const std::filesystem::path& path)
      : descriptor_(Open(path, readError_, openError_)) {}

  // The open folder, or -1 (why: openError()).
  int descriptor() const { return descriptor_.get(); }
  std::error_code openError() const { return openError_; }

  // Puts the folder's entries on the disk, so that a name given in it
  // survives a power cut; why that failed, or no error. No error either when
  // the folder cannot be synced by its nature, as durable writes in database
  // engines take it: one that may not be read cannot be opened to be synced,
  // and some file systems sync no folder (EINVAL, EBADF).
  std::error_code sync() const {
    if (readError_)
      return readError_ == std::errc::permission_denied ? std::error_code{} : readError_;
    const std::error_code failed = Synced(Calls().syncFolder, descriptor());
    if (failed == std::errc::invalid_argument || failed == std::errc::bad_file_descriptor)
      return {};
    return failed;
  }

 private:
  // The folder open for reading; else, with `readError` set to why not, open
  // as a place only, or not at all (`openError` set to why not).
  static int Open(const std::filesystem::path& path, std::error_code& readError,
                  std::error_code& openError) {
    const int readable = Calls().openFolder(path.c_str());
    if (readable >= 0) return readable;
    readError = LastSystemError();
    const int place = open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (place < 0) openError = LastSystemError();
    return place;
  }

  std::error_code readError_;  // why the folder could not be opened for reading
  std::error_code openError_;  // why it could not be opened at all
  FileDescriptor descriptor_;
};

// A named temporary that could not be removed after a failure (an
// append-only folder), and why.
struct Leftover {
  std::string name;
  std::error_code reason;
};

// Where a replacement stopped, and why: the system's error, or the writer's;
// and the temporary it left in the folder, if any.
enum class Stop { None, Write, Rename, FolderSync };
struct Stopped {
  Stopped() = default;
  Stopped(Stop where, std::error_code why) : stop(where), reason(why) {}

  Stop stop = Stop::None;
  std::error_code reason;
  Leftover leftover;
};

// The words of each stop's error around its reason, after the file's name; a
// stop led by the caller's `what` left the old file, the folder's sync stop
// the new one.
struct StopWords {
  bool ledByWhat;
  std::u16string_view beforeReason;
  std::u16string_view afterReason;
};
constexpr StopWords kStopWords[] = {
    {true, u"", u""},
    {true, u" could not be written: ", u""},
    {true, u" could not be replaced: ", u""},
    {false, kWrittenButNotMadeDurable, u"), so a power cut may lose the file"},
};

std::u16string StopMessage(const Stopped& stopped, std::u16string_view what,
                           const std::filesystem::path& file) {
  const StopWords& words = kStopWords[static_cast<int>(stopped.stop)];
  const std::u16string lead = words.ledByWhat ? std::u16string(what) + u": " : u"";
  std::u16string message = lead + HostText(file) + std::u16string(words.beforeReason) +
                           automation::Widen(stopped.reason.message()) +
                           std::u16string(words.afterReason);
  const Leftover& leftover = stopped.leftover;
  if (!leftover.name.empty())
    message += u"; its temporary " + HostText(FolderOf(file) / leftover.name) +
               u" is left in the folder: it could not be removed: " +
               automation::Widen(leftover.reason.message());
  return message;
}

// The file being written, and how it gets its name when complete.
class Temporary {
 public:
  // A file without a name in the folder where the file system makes one and
  // /proc can give it a name later; else a named one.
  explicit Temporary(const Folder& folder) : folder_(folder.descriptor()) {
    if (!namedOnly && access("/proc/self/fd", X_OK) == 0)
      descriptor_ = Calls().openFile(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC);
    if (descriptor_ >= 0) return;
    descriptor_ = MadeUnderFreshName(partial_, [&](const std::string& name) {
      // Named before it is made, so that a signal in between finds it.
      NamePartial(folder_, name);
      const int made =
          Calls().openFile(folder_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC);
      if (made < 0) {
        const int error = errno;
        ForgetPartial();
        errno = error;
      }
      return made;
    });
    named_ = descriptor_ >= 0;
    if (!named_) openError_ = LastSystemError();
  }
  ~Temporary() { discard(); }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  // The open temporary, or -1 (why: openError()).
  int descriptor() const { return descriptor_; }
  std::error_code openError() const { return openError_; }
  // The named temporary that discard could not remove, if any.
  const Leftover& leftover() const { return leftover_; }

  // Puts every byte written on the disk, so that the file is whole there
  // before it gets its name; why the disk refused them, or no error.
  std::error_code sync() const { return Synced(Calls().syncFile, descriptor_); }

  // Closes the complete temporary and puts it in place of the file named
  // `name` in the folder; where it stopped. A failed one is removed before the
  // signals held back are let through: one that came meanwhile ends a program
  // without a handler there, and the temporary must be gone by then.
  Stopped replace(const std::string& name) {
    const SignalsHeld held;
    const Stopped stopped = moveOver(name, held);
    if (stopped.stop != Stop::None) discard();
    return stopped;
  }

  // Closes the temporary and removes it (one without a name goes on close);
  // one that cannot be removed is kept as the leftover.
  void discard() {
    if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
    if (named_) {
      if (Calls().removeFile(folder_, partial_.c_str(), 0) != 0 && errno != ENOENT)
        leftover_ = {partial_, LastSystemError()};
      ForgetPartial();
      named_ = false;
    }
  }

 private:
  // Names the temporary when it has no name yet, closes it and renames it
  // over the file. A failed close is a failed write: some file systems report
  // a lost write only there.
  Stopped moveOver(const std::string& name, const SignalsHeld& held) {
    if (!named_) {
      const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
      if (MadeUnderFreshName(partial_, [&](const std::string& name) {
            return linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW);
          }) != 0)
        return {Stop::Rename, LastSystemError()};
      NamePartial(folder_, partial_);
      named_ = true;  // removed if what follows fails
    }
    if (Calls().closeFile(std::exchange(descriptor_, -1)) != 0)
      return {Stop::Write, LastSystemError()};
    // A signal that came meanwhile ends the process once it is let through:
    // the file stays as it was.
    if (held.signalWaits()) return {Stop::Rename, std::make_error_code(std::errc::interrupted)};
    if (renameat(folder_, partial_.c_str(), folder_, name.c_str()) != 0)
      return {Stop::Rename, LastSystemError()};
    named_ = false;
    ForgetPartial();
    return {};
  }

  int folder_;
  std::string partial_;
  int descriptor_ = -1;
  std::error_code openError_;  // why the temporary could not be opened
  bool named_ = false;
  Leftover leftover_;
};

// Writes the open temporary, syncs it and renames it over the file named
// `name`; where it stopped and why.
Stopped WriteThrough(Temporary& temporary, const std::string& name, const FileWriter& write) {
  if (const std::error_code failed = write(temporary.descriptor())) return {Stop::Write, failed};
  if (const std::error_code failed = temporary.sync()) return {Stop::Write, failed};
  return temporary.replace(name);
}

// Writes the file's temporary in the folder and renames it over the file
// named `name` there; where it stopped and why, with the temporary left
// behind where it could not be removed.
Stopped WriteAndRename(const Folder& folder, const std::string& name, const FileWriter& write) {
  if (folder.descriptor() < 0) return {Stop::Write, folder.openError()};
  Temporary temporary(folder);
  if (temporary.descriptor() < 0) return {Stop::Write, temporary.openError()};
  Stopped stopped = WriteThrough(temporary, name, write);
  if (stopped.stop != Stop::None) {
    temporary.discard();
    stopped.leftover = temporary.leftover();
  }
  return stopped;
}

}  // namespace

std::error_code WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return LastSystemError();
    // The system took no byte, and says no more.
    if (written == 0) return std::make_error_code(std::errc::io_error);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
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
                 const FileWriter& write) {
  RequireFolder(file, what);
  const Folder folder(FolderOf(file));
  Stopped stopped = WriteAndRename(folder, file.filename().native(), write);
  if (stopped.stop == Stop::None) {
    if (const std::error_code failed = folder.sync()) stopped = {Stop::FolderSync, failed};
  }
  if (stopped.stop != Stop::None) automation::Fail(kHostRefused, StopMessage(stopped, what, file));
}

}  // namespace excel
