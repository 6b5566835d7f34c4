#include "calculate_options.h"

#include <algorithm>

#include "character_kinds.h"
#include "input_file.h"
#include "input_limits.h"
#include "platform/automation/utf8.h"
#include "platform/excel/excel.h"
#include "platform/excel/members.h"
#include "utf8_text.h"

namespace torvane_cli {
namespace {

namespace fs = std::filesystem;

constexpr InputFileKind kPictureFileKind{kMaxPictureFileBytes, "a picture", "--logo"};

struct ValueOption {
  std::string_view name;
  void (*take)(CalculateOptions&, std::string);
};

constexpr ValueOption kValueOptions[] = {
    {"--project", [](CalculateOptions& o, std::string v) { o.project = std::move(v); }},
    {"--table", [](CalculateOptions& o, std::string v) { o.table = std::move(v); }},
    {"--design-code", [](CalculateOptions& o, std::string v) { o.designCode = std::move(v); }},
    {"--comment", [](CalculateOptions& o, std::string v) { o.comment = std::move(v); }},
    {"--logo", [](CalculateOptions& o, std::string v) { o.logo = std::move(v); }},
    {"--workbook-dir",
     [](CalculateOptions& o, std::string v) { o.givenWorkbookFolder = std::move(v); }},
};

struct FlagOption {
  std::string_view name;
  bool CalculateOptions::*flag;
};

constexpr FlagOption kFlagOptions[] = {
    {"--skip", &CalculateOptions::skip},
    {"--pdf", &CalculateOptions::pdf},
    {"--cancel", &CalculateOptions::cancel},
    {"--cells", &CalculateOptions::cells},
};

// Refuses a text that is not UTF-8, naming where it came from.
void RequireUtf8(std::string_view text, std::string_view name) {
  if (const auto invalid = automation::FirstInvalidUtf8Byte(text))
    throw InputError{std::string(name) + ": not UTF-8 text (byte " + std::to_string(*invalid + 1) +
                     ")"};
}

// An empty comment is taken, as the workbook takes an empty comment list:
// every header then begins with the blank before LOAD COMB.
void CheckComment(const std::string& comment) {
  // Counted as the host counts a text: in UTF-16 units.
  const std::u16string wide = automation::Widen(comment);
  if (wide.size() > kMaxCommentLength)
    throw UsageError{"--comment takes at most " + std::to_string(kMaxCommentLength) +
                     " characters" + kCountedAsTheHostCounts};
  // A control character (C0, DEL or C1: CR, LF, TAB, ...) or a line or
  // paragraph separator would break the line that the comment leads, a
  // direction control reorder it.
  if (const auto refused = FirstRefusedCharacter(comment))
    throw UsageError{"--comment may not hold " + RefusedCharacterFault(*refused)};
}

// The host reads a backslash in a path as a folder separator, as Windows
// does: such a path would name another file or folder than the system does.
void RequireNoBackslash(const std::string& path, std::string_view name) {
  if (path.find('\\') != std::string::npos)
    throw InputError{
        std::string(name) +
        ": a backslash in the path, which the host reads as a folder separator: " + path};
}

// Refuses what the user gave (`name`: the option and its path) when the system
// cannot take its full path, which the host gets.
[[noreturn]] void RefuseFullPath(const std::string& name, const std::error_code& error) {
  if (error == std::errc::filename_too_long)
    throw InputError{name + ": its full path is too long for the system"};
  throw InputError{name + ": " + error.message()};
}

// The workbook folder as the system resolves it (links followed, then "..",
// as realpath does): the host joins its path and a file's name as text. The
// messages name --workbook-dir and its path, or the current folder.
fs::path ResolvedWorkbookFolder(const std::optional<fs::path>& given) {
  const fs::path folder = given.value_or(".");
  const std::string name = given
                               ? "--workbook-dir " + folder.string()
                               : "the current folder (the workbook folder without --workbook-dir)";
  if (given) RequireNoBackslash(folder.string(), "--workbook-dir");
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (given && status.type() == fs::file_type::not_found)
    throw UsageError{"no folder " + folder.string()};
  if (error) throw InputError{name + ": " + PathFault(error)};
  if (!fs::is_directory(status)) throw UsageError{"no folder " + folder.string()};
  fs::path resolved = fs::canonical(folder, error);
  if (error) RefuseFullPath(name, error);
  RequireUtf8(resolved.string(), "the workbook folder's full path");
  RequireNoBackslash(resolved.string(), "the workbook folder's full path");
  return resolved;
}

// The full path of a file as the host gets it: the system must take it whole.
fs::path FullPath(const fs::path& file, const std::string& name) {
  std::error_code error;
  fs::path full = fs::absolute(file, error);
  if (!error) static_cast<void>(fs::status(full, error));  // only its error counts here
  if (error) RefuseFullPath(name, error);
  return full;
}

// The host's errors for a picture it could not read through no fault of the
// file: no memory, or a decoder it could not load.
bool NoFaultOfThePicture(std::int32_t errorNumber) {
  return errorNumber == excel::kOutOfMemory || errorNumber == excel::kDecoderNotLoaded;
}

// A logo the host cannot read would be left off the output sheets without a
// word: refuse it at once with the host's own error (for want of memory or of
// its decoder, the run fails instead: the file is not at fault). The file is
// read as the other inputs are, through one descriptor opened without waiting
// and checked once open, and the host decodes those bytes: a FIFO or a folder
// put in its place at any moment is refused, never waited on. The host gets
// the full path, and the picture as it was read here.
void CheckPicture(fs::path& file, std::shared_ptr<const excel::PictureContent>& checked) {
  RequireNoBackslash(file.string(), "--logo");
  FileText read = ReadInputFile(file, kPictureFileKind);
  if (!read.error.empty()) throw InputError{std::move(read.error)};
  fs::path full = FullPath(file, "--logo " + file.string());
  RequireUtf8(full.string(), "the logo's full path");
  RequireNoBackslash(full.string(), "the logo's full path");
  try {
    checked =
        excel::LoadPictureBytes(automation::Widen(file.string()), std::move(read.text)).content;
  } catch (const automation::DispatchFailure& failure) {
    std::string message = "--logo: " + automation::Narrow(failure.description);
    if (NoFaultOfThePicture(failure.number)) throw ResourceError{std::move(message)};
    throw InputError{std::move(message)};
  }
  file = std::move(full);
}

void CheckCombination(CalculateOptions& options) {
  if (options.project && options.skip)
    throw UsageError{"--project and --skip exclude each other (Skip empties every box)"};
  CheckComment(options.comment);
  if (options.table && options.designCode)
    throw UsageError{"--table and --design-code exclude each other"};
  options.workbookFolder = ResolvedWorkbookFolder(options.givenWorkbookFolder);
  if (options.logo) CheckPicture(*options.logo, options.checkedLogo);
}

}  // namespace

bool TakesValue(std::string_view option) {
  return std::ranges::find(kValueOptions, option, &ValueOption::name) != std::end(kValueOptions);
}

CalculateOptions ParseCalculateOptions(std::span<const std::string_view> arguments) {
  CalculateOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const auto flag = std::ranges::find(kFlagOptions, argument, &FlagOption::name);
    if (flag != std::end(kFlagOptions)) {
      options.*(flag->flag) = true;
      continue;
    }
    const auto option = std::ranges::find(kValueOptions, argument, &ValueOption::name);
    if (option == std::end(kValueOptions))
      throw UsageError{"unknown option " + std::string(argument)};
    if (i + 1 >= arguments.size()) throw UsageError{std::string(argument) + " needs a value"};
    const std::string_view value = arguments[++i];
    RequireUtf8(value, argument);
    option->take(options, std::string(value));
  }
  CheckCombination(options);
  return options;
}

}  // namespace torvane_cli
