// The file under the PDF's name: the PDF goes into the workbook folder under
// the member designation's name, and the export gives that name to the new
// PDF (the library deletes a regular file found there first; the new file is
// renamed over whatever is left). A file whose only name that is, an input of
// the run or its standard output or error, would be lost, and an input path
// that leads through that name would lead to the PDF: such a run is refused
// before the workbook opens. An earlier file that the library could not delete
// is still there after a failed export, and is named as not this run's.
//
// Every look at the name is made relative to the workbook folder, as the
// export writes it, so that only the name counts against the system's limits,
// and no look opens the file: a FIFO there is never waited on, and a file the
// user may not read is looked at all the same.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "calculate_options.h"
#include "project_file.h"

namespace torvane_cli {

// The PDF's path as the library names it: the workbook folder, the member
// designation (LC0 without one) and ".pdf". Nothing when the designation
// holds a folder separator: the library refuses it and writes no PDF.
std::optional<std::filesystem::path> PdfPath(const CalculateOptions& options,
                                             const std::optional<ProjectFile>& project);

// The PDF's path as the export's messages repeat it: the library joins the
// workbook folder and the name with a separator of its own, which the host
// takes as one with the folder's own ("/\LC0.pdf" is "/LC0.pdf"). Nothing
// without --pdf, or where PdfPath gives nothing.
std::optional<std::string> PdfPathInTheExportsWords(const CalculateOptions& options,
                                                    const std::optional<ProjectFile>& project);

// What tells one file from every other, over time: its device and inode, and
// its birth time (its change time where the file system keeps no birth time).
// An inode number freed by a delete may go to a file made later, which is
// born later.
struct FileIdentity {
  std::uint32_t deviceMajor = 0;
  std::uint32_t deviceMinor = 0;
  std::uint64_t inode = 0;
  struct statx_timestamp born {};

  bool operator==(const FileIdentity& other) const;
};

// A regular file under the PDF's name before the run (links followed): its
// path, and who it is. No descriptor is held on it: a file the library deletes
// frees its space at once, for the new PDF on a nearly full disk.
struct EarlierFile {
  std::filesystem::path path;
  FileIdentity identity;
};

// The regular file under the PDF's name now, when --pdf is given and there is
// one. Throws InputError when an input file (--project, --table, --logo), or
// the standard output or error where it is a regular file, is a file whose
// only name is the PDF's (the same device and inode, however the path reaches
// it); when an input's path leads through the PDF's name (that name itself, a
// link to it, ".."); or when the name cannot be looked at (not for want of a
// file there). A standard error that is such a file gets no word: nothing is
// written into it.
std::optional<EarlierFile> CheckThePdfsPath(const CalculateOptions& options,
                                            const std::optional<ProjectFile>& project);

// True when the earlier file is still under the PDF's name. A new file under
// the same inode number is another file where the file system keeps birth
// times; where it keeps only a change time, in whole seconds on ext2, ext3
// and ext4 of small inodes, one made within the same second looks the same,
// so this is asked only where no new PDF got the name.
bool StillThere(const EarlierFile& earlier);

}  // namespace torvane_cli
