// The files that the command line names: a regular file only (after following
// links), no larger than its option's limit, refused before anything is read
// from it, so that a folder, a FIFO or a device never blocks or grows a run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace torvane_cli {

struct InputFileKind {
  std::uintmax_t maxBytes;  // a whole number of MiB
  const char* name;         // for the message, e.g. "a project file"
  const char* option;       // the option that names such a file, e.g. "--project"
};

// Why the system refuses a path, in plain words: a path too long for the
// system (the whole of it, or a name in it), or the system's own words.
std::string PathFault(const std::error_code& error);

struct FileText {
  std::string text;
  std::string error;  // "cannot read FILE: ..."; empty when the file was read
};

// Why `file` is refused ("cannot read FILE: not a regular file", ...; a path
// too long "OPTION FILE: the path or a name in it is too long ..."), or empty
// when it is a regular file within its limit. Opens nothing.
std::string CheckInputFile(const std::filesystem::path& file, const InputFileKind& kind);

// The whole text of `file` after the check above; the file is opened without
// waiting and checked again once open, in case it was swapped in between.
FileText ReadInputFile(const std::filesystem::path& file, const InputFileKind& kind);

}  // namespace torvane_cli
