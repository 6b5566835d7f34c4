#include "pdf_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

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
// PDF's path (`> LC0.pdf`).
struct NamedStream {
  int descriptor;
  const char* name;
};
constexpr NamedStream kOutputStreams[] = {
    {STDOUT_FILENO, "the standard output"},
    {STDERR_FILENO, "the standard error"},
};

// The file a path reaches (links followed), or nothing when there is none.
std::optional<struct stat> FileAt(const fs::path& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return std::nullopt;
  return file;
}

// The file an open descriptor is, or nothing when it is not open.
std::optional<struct stat> FileOf(int descriptor) {
  struct stat file {};
  if (::fstat(descriptor, &file) != 0) return std::nullopt;
  return file;
}

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

[[noreturn]] void RefuseAsThePdfsFile(const std::string& what, const fs::path& pdf) {
  throw InputError{what + " is the file the PDF " + pdf.string() +
                   " would replace: the export deletes it first. Give the PDF another place "
                   "(--workbook-dir) or name (the member designation)"};
}

}  // namespace

std::optional<fs::path> PdfPath(const CalculateOptions& options,
                                const std::optional<ProjectFile>& project) {
  std::string designation;
  if (project) {
    for (const auto& [box, text] : project->headerTexts)
      if (box == kDesignationBox) designation = text;
  }
  if (designation.empty()) designation = kDefaultDesignation;
  if (designation.find_first_of("/\\") != std::string::npos) return std::nullopt;
  return options.workbookFolder / (designation + ".pdf");
}

std::optional<EarlierFile> CheckThePdfsPath(const CalculateOptions& options,
                                            const std::optional<ProjectFile>& project) {
  if (!options.pdf) return std::nullopt;
  const std::optional<fs::path> pdf = PdfPath(options, project);
  if (!pdf) return std::nullopt;
  // Opened as a place only: no read permission needed, and a FIFO is not waited on.
  EarlierFile earlier{*pdf, excel::FileDescriptor(::open(pdf->c_str(), O_PATH | O_CLOEXEC))};
  const std::optional<struct stat> target = FileOf(earlier.file.get());
  // A folder there fails the export with its own words, and is no input.
  if (!target || !S_ISREG(target->st_mode)) return std::nullopt;
  const NamedInput inputs[] = {
      {"--project", &options.project}, {"--table", &options.table}, {"--logo", &options.logo}};
  for (const NamedInput& input : inputs) {
    if (!*input.path) continue;
    const std::optional<struct stat> file = FileAt(**input.path);
    if (file && SameFile(*file, *target))
      RefuseAsThePdfsFile(std::string(input.option) + " " + (*input.path)->string(), *pdf);
  }
  // Output written into the file the export deletes would be lost unseen
  // (a stream that is that file is a regular file, as the target is).
  for (const NamedStream& stream : kOutputStreams) {
    const std::optional<struct stat> file = FileOf(stream.descriptor);
    if (file && SameFile(*file, *target)) RefuseAsThePdfsFile(stream.name, *pdf);
  }
  return earlier;
}

bool StillThere(const EarlierFile& earlier) {
  // Held open, the earlier file's number is its own even once it is deleted.
  const std::optional<struct stat> held = FileOf(earlier.file.get());
  const std::optional<struct stat> file = FileAt(earlier.path);
  return held && file && SameFile(*file, *held);
}

}  // namespace torvane_cli
