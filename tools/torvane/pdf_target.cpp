#include "pdf_target.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/files/file_descriptor.h"

namespace torvane_cli {
namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kDesignationBox = u"txtMemDes";
constexpr std::string_view kDefaultDesignation = "LC0";

struct NamedInput {
  const char* option;
  const std::optional<fs::path>* path;
};

// The standard streams the run writes to, which a shell may have sent to the
// PDF's path (`> LC0.pdf`). Standard error first: a refusal of standard
// output is written there.
struct NamedStream {
  int descriptor;
  const char* name;
};
constexpr NamedStream kOutputStreams[] = {
    {STDERR_FILENO, "the standard error"},
    {STDOUT_FILENO, "the standard output"},
};

// The most links a path's last name leads through, as the system's limit.
constexpr int kMostLinks = 40;

constexpr unsigned kLookedAt = STATX_TYPE | STATX_NLINK | STATX_INO | STATX_CTIME | STATX_BTIME;

// What the system says of a file (statx), or why it cannot (an errno).
struct Look {
  int error = 0;
  struct statx file {};

  bool found() const { return error == 0; }
  bool regular() const { return found() && S_ISREG(file.stx_mode); }
  bool link() const { return found() && S_ISLNK(file.stx_mode); }
};

// `path` in the open folder `folder` (AT_FDCWD: the current folder); with
// AT_EMPTY_PATH and "", the file `folder` is. Nothing is opened, so that a
// FIFO is never waited on and no read permission is needed.
Look LookAt(int folder, const char* path, int flags) {
  Look look;
  if (::statx(folder, path, flags, kLookedAt, &look.file) != 0) look.error = errno;
  return look;
}

Look LookAtOpen(int descriptor) {
  return LookAt(descriptor, "", AT_EMPTY_PATH);
}

bool SameFile(const struct statx& one, const struct statx& other) {
  return one.stx_dev_major == other.stx_dev_major && one.stx_dev_minor == other.stx_dev_minor &&
         one.stx_ino == other.stx_ino;
}

FileIdentity IdentityOf(const struct statx& file) {
  return {file.stx_dev_major, file.stx_dev_minor, file.stx_ino,
          (file.stx_mask & STATX_BTIME) != 0 ? file.stx_btime : file.stx_ctime};
}

// The folder a path's last name is in ("." for a bare name).
fs::path FolderPart(const fs::path& path) {
  return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

// A look that failed for want of the system's resources fails the run (status
// 1); any other refuses it: the check cannot be made.
[[noreturn]] void RefuseUnlooked(const std::string& what, int error) {
  std::string message = "cannot look at " + what + ": " + std::generic_category().message(error);
  if (error == EMFILE || error == ENFILE || error == ENOMEM) throw ResourceError{message};
  throw InputError{std::move(message)};
}

int OpenAsPlace(int from, const fs::path& folder) {
  return ::openat(from, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The folder `folder` (relative to the open folder `from`) open as a place
// only, which takes no read permission; where it cannot be, the run is
// refused naming `what`.
excel::FileDescriptor OpenFolder(int from, const fs::path& folder, const std::string& what) {
  excel::FileDescriptor opened(OpenAsPlace(from, folder));
  if (opened.get() < 0) RefuseUnlooked(what, errno);
  return opened;
}

// What a link in the open folder `folder` holds.
fs::path LinkTarget(int folder, const fs::path& name, const std::string& what) {
  std::array<char, PATH_MAX> target{};
  const ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
  if (length < 0) RefuseUnlooked(what, errno);
  if (static_cast<std::size_t>(length) == target.size()) RefuseUnlooked(what, ENAMETOOLONG);
  return fs::path(std::string(target.data(), static_cast<std::size_t>(length)));
}

// True when the system, following `path` (`what` names it), looks up `name`
// in the folder `folder`: the path's last name, or a link it leads through in
// turn. Each step is taken from an open folder, so that no path grows past
// the system's limit.
bool LeadsThrough(const fs::path& path, const struct statx& folder, const fs::path& name,
                  const std::string& what) {
  excel::FileDescriptor at = OpenFolder(AT_FDCWD, FolderPart(path), what);
  fs::path last = path.filename();
  for (int link = 0; link <= kMostLinks; ++link) {
    const Look here = LookAtOpen(at.get());
    if (!here.found()) RefuseUnlooked(what, here.error);
    if (SameFile(here.file, folder) && last.native() == name.native()) return true;
    if (!LookAt(at.get(), last.c_str(), AT_SYMLINK_NOFOLLOW).link()) return false;
    const fs::path target = LinkTarget(at.get(), last, what);
    at = OpenFolder(at.get(), FolderPart(target), what);
    last = target.filename();
  }
  return false;
}

// The PDF's name in the workbook folder, as the export reaches it: the folder
// (its full path fits the system's limit), the name itself, and the file it
// leads to. The folder is closed again: the run holds no descriptor on it.
struct NameLooks {
  struct statx folder;
  Look name;    // the name itself (a link not followed)
  Look target;  // links followed
};

NameLooks LookAtTheName(const fs::path& pdf) {
  const std::string what = "the PDF's path " + pdf.string();
  const excel::FileDescriptor folder = OpenFolder(AT_FDCWD, pdf.parent_path(), what);
  const Look folderLook = LookAtOpen(folder.get());
  if (!folderLook.found()) RefuseUnlooked(what, folderLook.error);
  const Look name = LookAt(folder.get(), pdf.filename().c_str(), AT_SYMLINK_NOFOLLOW);
  if (!name.found() && name.error != ENOENT) RefuseUnlooked(what, name.error);
  const Look target = name.link() ? LookAt(folder.get(), pdf.filename().c_str(), 0) : name;
  return {folderLook.file, name, target};
}

// Standard error goes nowhere from here on: it is a file the run must not
// write into. Where /dev/null cannot be opened it is closed, and the run's
// failed writes to it fail the run.
void KeepOffTheStandardError() {
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) {
    ::close(STDERR_FILENO);
    return;
  }
  ::dup2(nowhere, STDERR_FILENO);
  ::close(nowhere);
}

const std::string kGiveAnother =
    ". Give the PDF another place (--workbook-dir) or name (the member designation)";

[[noreturn]] void RefuseAsLost(const std::string& what, const fs::path& pdf) {
  throw InputError{what + " is the file the PDF " + pdf.string() +
                   " would replace, under its only name: the export would lose it" + kGiveAnother};
}

[[noreturn]] void RefuseAsLeadingThrough(const std::string& what, const fs::path& pdf) {
  throw InputError{what + " reaches its file through the PDF's name, " + pdf.string() +
                   ", which the export gives to the PDF" + kGiveAnother};
}

// Refuses a standard stream that is the file `lost`, whose only name the
// export takes: what the run wrote there would be lost unseen.
void CheckTheStreams(const struct statx& lost, const fs::path& pdf) {
  for (const NamedStream& stream : kOutputStreams) {
    const Look file = LookAtOpen(stream.descriptor);
    if (!file.regular() || !SameFile(file.file, lost)) continue;
    if (stream.descriptor == STDERR_FILENO) KeepOffTheStandardError();
    RefuseAsLost(stream.name, pdf);
  }
}

void CheckTheInputs(const CalculateOptions& options, const NameLooks& looks,
                    const std::optional<struct statx>& lost, const fs::path& pdf) {
  const NamedInput inputs[] = {
      {"--project", &options.project}, {"--table", &options.table}, {"--logo", &options.logo}};
  for (const NamedInput& input : inputs) {
    if (!*input.path) continue;
    const std::string given = std::string(input.option) + " " + (*input.path)->string();
    const Look file = LookAt(AT_FDCWD, (*input.path)->c_str(), 0);
    if (lost && file.regular() && SameFile(file.file, *lost)) RefuseAsLost(given, pdf);
    if (LeadsThrough(**input.path, looks.folder, pdf.filename(), given))
      RefuseAsLeadingThrough(given, pdf);
  }
}

}  // namespace

bool FileIdentity::operator==(const FileIdentity& other) const {
  return deviceMajor == other.deviceMajor && deviceMinor == other.deviceMinor &&
         inode == other.inode && born.tv_sec == other.born.tv_sec &&
         born.tv_nsec == other.born.tv_nsec;
}

namespace {

// The PDF's file name: the member designation (LC0 without one) and ".pdf";
// nothing where the designation holds a folder separator.
std::optional<std::string> PdfName(const std::optional<ProjectFile>& project) {
  std::string designation;
  if (project) {
    for (const auto& [box, text] : project->headerTexts)
      if (box == kDesignationBox) designation = text;
  }
  if (designation.empty()) designation = kDefaultDesignation;
  if (designation.find_first_of("/\\") != std::string::npos) return std::nullopt;
  return designation + ".pdf";
}

}  // namespace

std::optional<fs::path> PdfPath(const CalculateOptions& options,
                                const std::optional<ProjectFile>& project) {
  const std::optional<std::string> name = PdfName(project);
  if (!name) return std::nullopt;
  return options.workbookFolder / *name;
}

std::optional<std::string> PdfPathInTheExportsWords(const CalculateOptions& options,
                                                    const std::optional<ProjectFile>& project) {
  const std::optional<std::string> name = PdfName(project);
  if (!options.pdf || !name) return std::nullopt;
  return (options.workbookFolder / *name).string();
}

std::optional<EarlierFile> CheckThePdfsPath(const CalculateOptions& options,
                                            const std::optional<ProjectFile>& project) {
  if (!options.pdf) return std::nullopt;
  const std::optional<fs::path> pdf = PdfPath(options, project);
  if (!pdf) return std::nullopt;
  const NameLooks looks = LookAtTheName(*pdf);
  // Nothing there: no file to lose, and no path leads through the name.
  if (!looks.name.found()) return std::nullopt;
  // A regular file whose only name the PDF takes is gone after the export;
  // one with another name lives on under it, and a link's file is not touched.
  std::optional<struct statx> lost;
  if (looks.name.regular() && looks.name.file.stx_nlink == 1) lost = looks.name.file;
  if (lost) CheckTheStreams(*lost, *pdf);
  CheckTheInputs(options, looks, lost, *pdf);
  // A folder there fails the export with its own words; a FIFO, a socket or a
  // device only loses its name.
  if (!looks.target.regular()) return std::nullopt;
  return EarlierFile{*pdf, IdentityOf(looks.target.file)};
}

bool StillThere(const EarlierFile& earlier) {
  const excel::FileDescriptor folder(OpenAsPlace(AT_FDCWD, earlier.path.parent_path()));
  if (folder.get() < 0) return false;
  const Look file = LookAt(folder.get(), earlier.path.filename().c_str(), 0);
  return file.regular() && IdentityOf(file.file) == earlier.identity;
}

}  // namespace torvane_cli
