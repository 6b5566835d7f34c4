#include "pdf_target.h"

#include <sys/stat.h>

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

// The file a path reaches (links followed), or nothing when there is none.
std::optional<struct stat> FileAt(const fs::path& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return std::nullopt;
  return file;
}

bool Is(const struct stat& file, const EarlierFile& earlier) {
  return file.st_dev == earlier.device && file.st_ino == earlier.inode;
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
  const std::optional<struct stat> target = pdf ? FileAt(*pdf) : std::nullopt;
  // A folder there fails the export with its own words, and is no input.
  if (!target || !S_ISREG(target->st_mode)) return std::nullopt;
  const EarlierFile earlier{*pdf, target->st_dev, target->st_ino};
  const NamedInput inputs[] = {
      {"--project", &options.project}, {"--table", &options.table}, {"--logo", &options.logo}};
  for (const NamedInput& input : inputs) {
    if (!*input.path) continue;
    const std::optional<struct stat> file = FileAt(**input.path);
    if (file && Is(*file, earlier))
      throw InputError{std::string(input.option) + " " + (*input.path)->string() +
                       " is the file the PDF " + pdf->string() +
                       " would replace: the export deletes it first. Give the PDF another "
                       "place (--workbook-dir) or name (the member designation)"};
  }
  return earlier;
}

bool StillThere(const EarlierFile& earlier) {
  const std::optional<struct stat> file = FileAt(earlier.path);
  return file && Is(*file, earlier);
}

}  // namespace torvane_cli
