#include "calculate_options.h"

#include <algorithm>

#include "input_file.h"
#include "input_limits.h"
#include "platform/automation/utf8.h"
#include "platform/excel/excel.h"
#include "platform/excel/members.h"
#include "utf8_text.h"

namespace torvane_cli {
namespace {

namespace fs = std::filesystem;

constexpr InputFileKind kPictureFileKind{kMaxPictureFileBytes, "a picture"};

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
    {"--workbook-dir", [](CalculateOptions& o, std::string v) { o.workbookFolder = std::move(v); }},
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

// A control character (C0, DEL or C1: CR, LF, TAB, ...) would break the line
// that the comment leads.
bool IsControlCharacter(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

void CheckComment(const std::string& comment) {
  const std::u16string wide = automation::Widen(comment);
  if (wide.size() > kMaxCommentLength)
    throw UsageError{"--comment takes at most " + std::to_string(kMaxCommentLength) +
                     " characters"};
  if (std::ranges::any_of(wide, IsControlCharacter))
    throw UsageError{"--comment may not hold a control character (CR, LF, TAB, ...)"};
}

// The host reads a backslash in a path as a folder separator, as Windows
// does: such a path would name another file or folder than the system does.
void RequireNoBackslash(const std::string& path, std::string_view name) {
  if (path.find('\\') != std::string::npos)
    throw InputError{
        std::string(name) +
        ": a backslash in the path, which the host reads as a folder separator: " + path};
}

// The workbook folder as the system resolves it (links followed, then "..",
// as realpath does): the host joins its path and a file's name as text.
fs::path ResolvedWorkbookFolder(const fs::path& folder) {
  RequireNoBackslash(folder.string(), "--workbook-dir");
  if (!fs::is_directory(folder)) throw UsageError{"no folder " + folder.string()};
  std::error_code error;
  fs::path resolved = fs::canonical(folder, error);
  if (error)
    throw InputError{"cannot resolve the folder " + folder.string() + ": " + error.message()};
  RequireUtf8(resolved.string(), "the workbook folder's full path");
  RequireNoBackslash(resolved.string(), "the workbook folder's full path");
  return resolved;
}

// A logo the host cannot read would be left off the output sheets without a
// word: refuse it at once with the host's own error (for want of memory, the
// run fails instead: the file is not at fault).
void CheckPicture(const fs::path& file) {
  RequireNoBackslash(file.string(), "--logo");
  if (std::string refused = CheckInputFile(file, kPictureFileKind); !refused.empty())
    throw InputError{std::move(refused)};
  RequireUtf8(fs::absolute(file).string(), "the logo's full path");
  RequireNoBackslash(fs::absolute(file).string(), "the logo's full path");
  try {
    excel::LoadPicture(automation::Widen(file.string()));
  } catch (const automation::DispatchFailure& failure) {
    std::string message = "--logo: " + automation::Narrow(failure.description);
    if (failure.number == excel::kOutOfMemory) throw ResourceError{std::move(message)};
    throw InputError{std::move(message)};
  }
}

void CheckCombination(CalculateOptions& options) {
  if (options.project && options.skip)
    throw UsageError{"--project and --skip exclude each other (Skip empties every box)"};
  CheckComment(options.comment);
  if (options.table && options.designCode)
    throw UsageError{"--table and --design-code exclude each other"};
  options.workbookFolder = ResolvedWorkbookFolder(options.workbookFolder);
  if (options.logo) CheckPicture(*options.logo);
}

}  // namespace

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
