// The options of `torvane calculate`, taken from the command line and checked
// before the workbook is opened.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/pictures/picture.h"

namespace torvane_cli {

struct CalculateOptions {
  std::optional<std::filesystem::path> project;
  bool skip = false;
  std::optional<std::filesystem::path> table;
  std::optional<std::string> designCode;
  std::string comment = "*";
  bool pdf = false;
  // The picture's full path once the options are checked: the host gets it.
  std::optional<std::filesystem::path> logo;
  // The picture as the check read it: the output sheets print these bytes,
  // whatever becomes of the file during the run.
  std::shared_ptr<const excel::PictureContent> checkedLogo;
  // The folder of --workbook-dir as given, and the workbook folder (it, or the
  // current folder) as the system resolves it once the options are checked.
  std::optional<std::filesystem::path> givenWorkbookFolder;
  std::filesystem::path workbookFolder;
  bool cancel = false;
  bool cells = false;
};

// A command line the front end does not take: the message is followed by the usage.
struct UsageError {
  std::string message;
};
// An input the front end refuses (a file, a value): the message alone.
struct InputError {
  std::string message;
};
// A check the run could not finish, or something it needs that is not there
// (memory, a descriptor, a decoder, a font that can be read): the input is not
// at fault, the run ends as one that failed (exit status 1), the message alone.
struct ResourceError {
  std::string message;
};

// The options; throws UsageError, InputError or ResourceError. Every value is
// UTF-8 text; the comment is short (in UTF-16 units) and holds no character
// that data may not hold (character_kinds.h); the logo is a regular file within
// its limit, read once through a descriptor checked once open, whose bytes the
// host can decode; neither the logo's
// path nor the workbook folder's holds a backslash, and the system takes the
// full path of each (a path too long for it is refused naming the option and
// the path).
CalculateOptions ParseCalculateOptions(std::span<const std::string_view> arguments);

// True for an option that takes the argument after it as its value (--comment,
// --table, ...): that argument is the value, whatever it reads like.
bool TakesValue(std::string_view option);

}  // namespace torvane_cli
