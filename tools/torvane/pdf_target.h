// The file under the PDF's name: the PDF goes into the workbook folder under
// the member designation's name, and the library deletes the file of that name
// before the export. An input of the run, or its standard output or error,
// that is that file would be lost, so such a run is refused before the
// workbook opens; an earlier file that the library could not delete is still
// there after a failed export, and is named as not this run's.
#pragma once

#include <filesystem>
#include <optional>

#include "calculate_options.h"
#include "platform/files/file_descriptor.h"
#include "project_file.h"

namespace torvane_cli {

// The PDF's path as the library names it: the workbook folder, the member
// designation (LC0 without one) and ".pdf". Nothing when the designation
// holds a folder separator: the library refuses it and writes no PDF.
std::optional<std::filesystem::path> PdfPath(const CalculateOptions& options,
                                             const std::optional<ProjectFile>& project);

// A file under the PDF's name before the run: its path, and the file it is
// (links followed), held open as a place only (O_PATH) until the run ends.
// Held, the file keeps its inode number even once deleted, so that no file
// made meanwhile (this run's PDF) gets that number and passes for it.
struct EarlierFile {
  std::filesystem::path path;
  excel::FileDescriptor file;
};

// The regular file under the PDF's name now, when --pdf is given and there is
// one. Throws InputError when an input file (--project, --table, --logo), or
// the standard output or error where it is a regular file, is that file: the
// same device and inode, however the path reaches it (a link, "..").
std::optional<EarlierFile> CheckThePdfsPath(const CalculateOptions& options,
                                            const std::optional<ProjectFile>& project);

// True when the earlier file is still under the PDF's name. The new PDF, had
// it been named, would be another file.
bool StillThere(const EarlierFile& earlier);

}  // namespace torvane_cli
