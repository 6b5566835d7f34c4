// The file under the PDF's name, whose name the export gives to the new PDF:
// a run whose input, standard output or standard error is a file whose only
// name that is, or whose input path leads through it, is refused before the
// workbook opens, and the file is left as it was; another name of the file, or
// a link at the PDF's name, loses nothing and the run goes on. The name is
// looked at as the export reaches it and never opened. An earlier file that
// could not be deleted is named as not this run's, and only such a file.
#include "tools/torvane/pdf_target.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_runner.h"
#include "platform/files/checked_file.h"
#include "platform/files/file_calls.h"
#include "support/files.h"
#include "support/folder_faults.h"
#include "support/pictures.h"
#include "tools/torvane/calculation.h"
#include "tools/torvane/commands.h"

namespace {

namespace fs = std::filesystem;
using cli_test::ReadFile;
using cli_test::RunCli;

using PdfTarget = cli_test::CliFolder;

// The refusals of an input, after "torvane: INPUT" and before the PDF's path.
constexpr const char* kLost = " is the file the PDF ";
constexpr const char* kLeadsThrough = " reaches its file through the PDF's name, ";

// The words of a refusal after "torvane: INPUT" (`refusal` one of the above).
std::string RefusalWords(const char* refusal, const std::string& pdf) {
  const std::string why = refusal == kLost
                              ? " would replace, under its only name: the export would lose it"
                              : ", which the export gives to the PDF";
  return refusal + pdf + why +
         ". Give the PDF another place (--workbook-dir) or name (the member designation)\n";
}

// A folder whose full path is `length` bytes long, nested under the folder
// `top` in names of at most 255 bytes; removed by rm at the end, which goes
// down folder by folder, since no full path reaches the files in it once the
// PDF's own passes the system's limit.
class DeepFolder {
 public:
  DeepFolder(const fs::path& top, std::size_t length) : path_(fs::canonical(top).string()) {
    const std::size_t start = path_.size();
    while (path_.size() < length) {
      // A last name of at least one byte: the one before leaves room for it.
      const std::size_t left = length - path_.size();
      const std::size_t step = left <= 256 ? left : std::min<std::size_t>(256, left - 2);
      path_ += "/" + std::string(step - 1, 'd');
    }
    fs::create_directories(path_);
    first_ = path_.substr(0, path_.find('/', start + 1));
  }
  ~DeepFolder() { test_support::Shell("rm -rf '" + first_ + "'"); }
  DeepFolder(const DeepFolder&) = delete;
  DeepFolder& operator=(const DeepFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string first_;
};

// The export gives the PDF's name to the new PDF: an input whose only name
// that is would be lost, and an input path that leads through it would lead to
// the PDF; either is refused and kept. An input with another name, or one that
// a link at the PDF's name leads to, is not touched: the run goes on.
TEST_F(PdfTarget, AnInputThatIsThePdfsFileIsRefusedAndKept) {
  struct Case {
    const char* name;
    const char* input;      // the file written, in the run's folder
    const char* content;    // "logo", "table" or "project"
    const char* otherName;  // a second name (hard link) of the input, or nullptr
    bool linkAtThePdf;      // lp/LC0.pdf is a link to the input
    std::string arguments;  // after "calculate --pdf"
    const char* refusal;    // kLost, kLeadsThrough, or nullptr: the run writes `pdf`
    const char* given;      // the input as the refusal names it
    const char* pdf;        // in the run's folder
  };
  const Case cases[] = {
      {"the logo at the PDF's path", "lp/LC0.pdf", "logo", nullptr, false,
       "--design-code ASCE-LRFD --workbook-dir lp --logo lp/LC0.pdf", kLost, "--logo lp/LC0.pdf",
       "lp/LC0.pdf"},
      {"the logo through ..", "lp/LC0.pdf", "logo", nullptr, false,
       "--design-code ASCE-LRFD --workbook-dir lp --logo lp/../lp/LC0.pdf", kLost,
       "--logo lp/../lp/LC0.pdf", "lp/LC0.pdf"},
      {"the logo through a link to it", "lp/LC0.pdf", "logo", nullptr, false,
       "--design-code ASCE-LRFD --workbook-dir lp --logo to-pdf.png", kLost, "--logo to-pdf.png",
       "lp/LC0.pdf"},
      {"the workbook folder through a link", "lp/LC0.pdf", "logo", nullptr, false,
       "--design-code ASCE-LRFD --workbook-dir to-lp --logo lp/LC0.pdf", kLost, "--logo lp/LC0.pdf",
       "lp/LC0.pdf"},
      {"the logo at the PDF's path, with a second name", "lp/LC0.pdf", "logo", "hard-link.png",
       false, "--design-code ASCE-LRFD --workbook-dir lp --logo lp/LC0.pdf", kLeadsThrough,
       "--logo lp/LC0.pdf", "lp/LC0.pdf"},
      {"the logo by its second name", "lp/LC0.pdf", "logo", "hard-link.png", false,
       "--design-code ASCE-LRFD --workbook-dir lp --logo hard-link.png", nullptr, "", "lp/LC0.pdf"},
      {"the logo through a link at the PDF's name", "logo.png", "logo", nullptr, true,
       "--design-code ASCE-LRFD --workbook-dir lp --logo lp/LC0.pdf", kLeadsThrough,
       "--logo lp/LC0.pdf", "lp/LC0.pdf"},
      {"the logo that a link at the PDF's name leads to", "logo.png", "logo", nullptr, true,
       "--design-code ASCE-LRFD --workbook-dir lp --logo logo.png", nullptr, "", "lp/LC0.pdf"},
      {"the table", "lp/LC0.pdf", "table", nullptr, false, "--workbook-dir lp --table lp/LC0.pdf",
       kLost, "--table lp/LC0.pdf", "lp/LC0.pdf"},
      {"the project file, named after its designation", "lp/P1.pdf", "project", nullptr, false,
       "--design-code ASCE-LRFD --workbook-dir lp --project lp/P1.pdf", kLost,
       "--project lp/P1.pdf", "lp/P1.pdf"},
      {"the project file under another name", "lp/LC0.pdf", "project", nullptr, false,
       "--design-code ASCE-LRFD --workbook-dir lp --project lp/LC0.pdf", nullptr, "", "lp/P1.pdf"},
  };
  const std::string contents[][2] = {
      {"logo", test_support::PngPicture(8, 8)},
      {"table", "1,2001,DL,101,1.4\n"},
      {"project", "member-designation = P1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder / "lp");
    fs::create_directory(folder / "lp");
    std::string content;
    for (const auto& [name, bytes] : contents)
      if (name == c.content) content = bytes;
    for (const char* made : {"to-pdf.png", "to-lp", "hard-link.png", "logo.png"})
      fs::remove(folder / made);
    test_support::WriteBytes(folder / c.input, content);
    fs::create_symlink("lp/LC0.pdf", folder / "to-pdf.png");
    fs::create_directory_symlink("lp", folder / "to-lp");
    if (c.otherName != nullptr) fs::create_hard_link(folder / c.input, folder / c.otherName);
    if (c.linkAtThePdf) fs::create_symlink("../" + std::string(c.input), folder / "lp/LC0.pdf");
    const auto run = RunCli("calculate --pdf " + c.arguments, folder / "errors.txt", folder, 60);
    const std::string errors = ReadFile(folder / "errors.txt");
    const fs::path pdf = fs::canonical(folder / "lp") / fs::path(c.pdf).filename();
    if (c.refusal == nullptr) {
      EXPECT_EQ(run.status, 0) << errors;
      EXPECT_EQ(test_support::PdfPageCount(pdf), 2) << errors;
      EXPECT_EQ(ReadFile(folder / (c.otherName != nullptr ? c.otherName : c.input)), content);
      continue;
    }
    EXPECT_EQ(ReadFile(folder / c.input), content);
    EXPECT_EQ(run.status, 2) << errors;
    // The logo is named by its full path, which the host gets.
    std::string named = c.given;
    if (named.starts_with("--logo "))
      named = "--logo " + (folder / named.substr(std::string("--logo ").size())).string();
    EXPECT_EQ(errors, "torvane: " + named + RefusalWords(c.refusal, pdf.string()));
    EXPECT_TRUE(run.out.empty());
  }
}

// The unshare command whose mount namespace lets the shell words `mount`
// (mounts) succeed, or nothing. Without the privilege to mount (a container),
// a namespace of the user's own gives it.
std::optional<std::string> UnshareThatMounts(const std::string& mount) {
  for (const std::string unshare : {"unshare -m", "unshare -Urm"}) {
    if (std::system((unshare + " sh -c \"" + mount + "\" 2>/dev/null").c_str()) == 0)
      return unshare;
  }
  return std::nullopt;
}

// The shell words that run `command` in `folder`, the folder `book` read-only
// for it; nothing where this system has no way to make it so. Modes stop a
// user other than root. Root, whom they do not stop, gets the folder as a
// read-only bind mount in a mount namespace of its own (unshare), which ends
// with the command. The program is never run as another user, who might not
// reach the build tree: the folders above a clone may be closed to all but
// their owner.
std::optional<std::string> WithFolderReadOnly(const fs::path& folder, const fs::path& book,
                                              const std::string& command) {
  const std::string cd = "cd '" + folder.string() + "' && ";
  if (::geteuid() != 0) {
    fs::permissions(book, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    return cd + command;
  }
  const std::string mount = "mount --bind '" + book.string() + "' '" + book.string() +
                            "' && mount -o remount,bind,ro '" + book.string() + "'";
  test_support::WriteBytes(folder / "read-only.sh", mount + " && " + cd + command + "\n");
  const std::optional<std::string> unshare = UnshareThatMounts(mount);
  if (!unshare) return std::nullopt;
  return *unshare + " sh '" + (folder / "read-only.sh").string() + "'";
}

// A folder that is read-only for the program keeps the earlier PDF. The
// export fails, and the file left under the PDF's name is named as not this
// run's: where the PDF's full path fits the system's limit, where only the
// folder's does (4,090 bytes), as the export reaches it, and where the
// folder's name holds the words of a PDF written but not made durable, which
// the export's message repeats.
TEST_F(PdfTarget, AnEarlierPdfThatCouldNotBeDeletedIsNamedAsNotThisRuns) {
  const fs::path wordy = fs::canonical(folder) /
                         "x was written but not made durable: its folder could not be synced to "
                         "the disk (";
  fs::create_directory(folder / "read-only");
  fs::create_directory(wordy);
  const DeepFolder deep(folder, 4090);
  const struct {
    const char* name;
    std::string book;
  } cases[] = {{"a short path", (fs::canonical(folder) / "read-only").string()},
               {"a PDF path past the system's limit", deep.path()},
               {"a folder named with the words of a PDF not made durable", wordy.string()}};
  const std::string earlier = "an earlier run's PDF";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string inBook = "cd '" + c.book + "' && ";
    test_support::Shell(inBook + "printf \"" + earlier + "\" > LC0.pdf");
    const std::optional<std::string> command =
        WithFolderReadOnly(folder, c.book,
                           "timeout 60 " + std::string(TORVANE_EMULATOR) + " " + TORVANE_CLI_FILE +
                               " calculate --design-code ASCE-LRFD --pdf --workbook-dir '" +
                               c.book + "' >/dev/null 2>errors.txt");
    if (!command)
      GTEST_SKIP() << "root, whom modes do not stop, cannot mount a folder read-only here";
    const int status = std::system(command->c_str());
    fs::permissions(c.book, fs::perms::owner_all);
    const std::string errors = ReadFile(folder / "errors.txt");
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << errors;
    EXPECT_NE(errors.find("torvane: the combinations were generated but the PDF export failed\n"
                          "torvane: the file under the PDF's name, " +
                          c.book +
                          "/LC0.pdf, is not this run's: it was there before the run and "
                          "was not deleted\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(test_support::Shell(inBook + "cat LC0.pdf"), earlier);
  }
}

// Standard output or standard error sent to the PDF's path (`> LC0.pdf`), by
// whatever name, is the file the export takes the name of: where that is its
// only name, what the run wrote there would be lost. The run is refused before
// it writes anything: a refused standard output is named on standard error,
// and a refused standard error gets no word, so that the file is left as it
// was. A stream whose file has a second name goes on under it.
TEST_F(PdfTarget, AStandardOutputOrErrorThatIsThePdfsFileIsRefused) {
  struct Case {
    const char* name;
    const char* redirections;
    bool secondName;      // other-name.txt is a second name of the earlier PDF
    const char* refused;  // the stream refused on errors.txt, or nullptr
    int status;
    const char* earlier;  // what so/LC0.pdf holds after a refused run
  };
  const Case cases[] = {
      {"standard output", "> so/LC0.pdf 2> errors.txt", false, "the standard output", 2, ""},
      {"standard output through a link", ">> to-pdf.txt 2> errors.txt", false,
       "the standard output", 2, "an earlier run's PDF"},
      {"standard error", "> out.txt 2>> so/LC0.pdf", false, nullptr, 2, "an earlier run's PDF"},
      {"both, standard error sent to standard output", ">> so/LC0.pdf 2>&1", false, nullptr, 2,
       "an earlier run's PDF"},
      {"standard output, appended under a second name", ">> other-name.txt 2> errors.txt", true,
       nullptr, 0, nullptr},
      {"standard error, appended under a second name", "> out.txt 2>> other-name.txt", true,
       nullptr, 0, nullptr},
  };
  const std::string earlier = "an earlier run's PDF";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder / "so");
    for (const char* made : {"other-name.txt", "to-pdf.txt", "errors.txt"})
      fs::remove(folder / made);
    fs::create_directory(folder / "so");
    test_support::WriteBytes(folder / "so/LC0.pdf", earlier);
    fs::create_symlink("so/LC0.pdf", folder / "to-pdf.txt");
    if (c.secondName) fs::create_hard_link(folder / "so/LC0.pdf", folder / "other-name.txt");
    const std::string command =
        "cd '" + folder.string() + "' && timeout 60 " + TORVANE_EMULATOR + " " + TORVANE_CLI_FILE +
        " calculate --design-code ASCE-LRFD --pdf --workbook-dir so " + c.redirections;
    const int status = std::system(command.c_str());
    const std::string errors = ReadFile(folder / "errors.txt");
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << errors;
    if (c.status == 0) {
      // The stream's file lives on under its second name, the earlier bytes first.
      const std::string kept = ReadFile(folder / "other-name.txt");
      EXPECT_TRUE(kept.starts_with(earlier) && kept.size() > earlier.size()) << kept;
      EXPECT_EQ(test_support::PdfPageCount(folder / "so/LC0.pdf"), 2);
      continue;
    }
    EXPECT_EQ(ReadFile(folder / "so/LC0.pdf").substr(0, 400), c.earlier);
    EXPECT_EQ(errors,
              c.refused == nullptr
                  ? ""
                  : "torvane: " + std::string(c.refused) +
                        RefusalWords(kLost, (fs::canonical(folder / "so") / "LC0.pdf").string()));
  }
}

// Two fresh tmpfs mounts number their files alike: a logo on one has the
// inode number of the earlier PDF on the other. It is another file, on
// another device, and the run writes the PDF.
TEST_F(PdfTarget, ALogoWithThePdfsInodeNumberOnAnotherDeviceIsAnotherFile) {
  if (std::system("unshare -Urm true 2>/dev/null") != 0)
    GTEST_SKIP() << "user namespaces are off here: no tmpfs can be mounted";
  fs::create_directory(folder / "pdfs");
  fs::create_directory(folder / "logos");
  test_support::WriteBytes(folder / "logo.png", test_support::PngPicture(8, 8));
  constexpr int kNumberedApart = 77;
  test_support::WriteBytes(
      folder / "two-mounts.sh",
      "set -e\n"
      "mount -t tmpfs none pdfs\n"
      "mount -t tmpfs none logos\n"
      "echo \"an earlier run's PDF\" > pdfs/LC0.pdf\n"
      "cp logo.png logos/logo.png\n"
      "[ \"$(stat -c %i pdfs/LC0.pdf)\" = \"$(stat -c %i logos/logo.png)\" ] || exit " +
          std::to_string(kNumberedApart) + "\nexec timeout 60 " + TORVANE_EMULATOR + " " +
          TORVANE_CLI_FILE +
          " calculate --design-code ASCE-LRFD --pdf --workbook-dir pdfs --logo logos/logo.png"
          " >/dev/null 2>errors.txt\n");
  const int status =
      std::system(("cd '" + folder.string() + "' && unshare -Urm sh two-mounts.sh").c_str());
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (exitStatus == kNumberedApart)
    GTEST_SKIP() << "this system's tmpfs numbers the files of two mounts apart";
  const std::string errors = ReadFile(folder / "errors.txt");
  EXPECT_EQ(exitStatus, 0) << errors;
  EXPECT_NE(errors.find("torvane: wrote " + (fs::canonical(folder) / "pdfs/LC0.pdf").string()),
            std::string::npos)
      << errors;
}

// A calculation with the PDF in `book`, run in this process with the folder's
// sync failing once the PDF has its name; its words go to `errors`. For a
// child of the test: the fake sync stays in place.
int RunWithTheFolderSyncFailing(const fs::path& book, const fs::path& errors) {
  test_support::ExpectFolderSynced(book);
  excel::UseFileCalls(&test_support::kFolderSyncFailsWith<EIO>);
  const std::string bookPath = book.string();
  const std::vector<std::string_view> arguments{"calculate", "--design-code",  "ASCE-LRFD",
                                                "--pdf",     "--workbook-dir", bookPath};
  std::ostringstream out, err;
  const int status = torvane_cli::Run(arguments, out, err);
  std::ofstream(errors) << err.str();
  return status;
}

// The library deletes the earlier PDF and puts this run's in its place; then
// the folder's sync fails, and the export with it. The file under the PDF's
// name is this run's, and is not named as another's: not where the file
// system gives the new file the number that the delete freed (ext4 does, as
// a rule), nor where the earlier file lives on under another name (a second
// hard link). The front end runs in a child of this
// program, the folder's sync faked there.
TEST_F(PdfTarget, ThisRunsPdfLeftByAFailedFolderSyncIsNotNamedAsAnothers) {
  const fs::path book = folder / "book";
  const fs::path pdf = book / "LC0.pdf";
  fs::create_directory(book);
  const struct {
    const char* name;
    bool secondLink;
  } cases[] = {{"the earlier PDF deleted", false},
               {"the earlier PDF kept under another name", true}};
  // A number freed may go to another file first: a few runs each.
  constexpr int kRuns = 3;
  for (const auto& c : cases) {
    for (int run = 1; run <= kRuns; ++run) {
      SCOPED_TRACE(std::string(c.name) + ", run " + std::to_string(run));
      fs::remove(pdf);
      fs::remove(folder / "second-link.pdf");
      test_support::WriteBytes(pdf, "an earlier run's PDF");
      if (c.secondLink) fs::create_hard_link(pdf, folder / "second-link.pdf");
      const pid_t child = fork();
      if (child == 0) _exit(RunWithTheFolderSyncFailing(book, folder / "errors.txt"));
      ASSERT_GT(child, 0);
      EXPECT_EQ(cli_test::ExitStatus(child), 1);
      const std::string errors = ReadFile(folder / "errors.txt");
      EXPECT_NE(errors.find("torvane: the combinations were generated but the PDF export failed\n"),
                std::string::npos)
          << errors;
      EXPECT_EQ(errors.find("is not this run's"), std::string::npos) << errors;
      EXPECT_EQ(test_support::PdfPageCount(pdf), 2);
      if (c.secondLink) {
        EXPECT_EQ(ReadFile(folder / "second-link.pdf"), "an earlier run's PDF");
      }
    }
  }
}

// Exit statuses of the child below where the file system it needs is not there.
constexpr int kNoImageMounted = 77;
constexpr int kBirthTimesKept = 78;

// Starts a second of the coarse clock that file times are taken from, so that
// a run begun now ends as a rule within it.
void WaitForTheNextSecond() {
  constexpr long kSecond = 1'000'000'000L;
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  const long rest = kSecond - now.tv_nsec + 10'000'000L;  // 10 ms into the next second
  const timespec sleep{rest / kSecond, rest % kSecond};
  nanosleep(&sleep, nullptr);
}

// In a child of the test: the ext4 image mounted on `book` in a mount
// namespace of the child's own, an earlier PDF written there at the start of
// a second, then a run whose folder sync fails. `same` gets a line where this
// run's PDF took the earlier file's inode number within its second, so that
// device, inode and change time could not tell them apart.
[[noreturn]] void RunOnTheImage(const fs::path& image, const fs::path& book, const fs::path& errors,
                                const fs::path& same) {
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    _exit(kNoImageMounted);
  const std::string mountImage =
      "mount -o loop '" + image.string() + "' '" + book.string() + "' 2>/dev/null";
  if (std::system(mountImage.c_str()) != 0) _exit(kNoImageMounted);
  const fs::path pdf = book / "LC0.pdf";
  WaitForTheNextSecond();
  test_support::WriteBytes(pdf, "an earlier run's PDF");
  struct statx earlier {};
  if (statx(AT_FDCWD, pdf.c_str(), 0, STATX_INO | STATX_CTIME | STATX_BTIME, &earlier) != 0)
    _exit(kNoImageMounted);
  if ((earlier.stx_mask & STATX_BTIME) != 0) _exit(kBirthTimesKept);
  const int status = RunWithTheFolderSyncFailing(book, errors);
  struct statx now {};
  if (statx(AT_FDCWD, pdf.c_str(), 0, STATX_INO | STATX_CTIME, &now) == 0 &&
      now.stx_ino == earlier.stx_ino && now.stx_ctime.tv_sec == earlier.stx_ctime.tv_sec &&
      now.stx_ctime.tv_nsec == earlier.stx_ctime.tv_nsec)
    std::ofstream(same) << "same\n";
  _exit(status);
}

// ext4 of 128-byte inodes keeps no birth time, and change times in whole
// seconds; it gives the inode number a delete freed to the next file. There,
// the run's PDF left by a failed folder sync can look like the earlier file
// it replaced; it is this run's all the same, and not named as another's.
// The image is mounted by root only, in a mount namespace of the child's own.
TEST_F(PdfTarget, ThisRunsPdfIsNotNamedAsAnothersWhereNoBirthTimeTellsThemApart) {
  if (geteuid() != 0) GTEST_SKIP() << "only root mounts a file system image here";
  const fs::path image = folder / "ext4.img";
  const fs::path book = folder / "book";
  fs::create_directory(book);
  const std::string makeImage = "truncate -s 8M '" + image.string() + "' && mkfs.ext4 -q -I 128 '" +
                                image.string() + "' >/dev/null 2>&1";
  if (std::system(makeImage.c_str()) != 0)
    GTEST_SKIP() << "no ext4 image of 128-byte inodes can be made here (mkfs.ext4)";
  // A run that crosses into the next second leaves the two apart: up to a few
  // runs, until one's PDF looks like the earlier file.
  constexpr int kRuns = 5;
  int alike = 0;
  for (int run = 1; run <= kRuns && alike == 0; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    fs::remove(folder / "same.txt");
    const pid_t child = fork();
    if (child == 0) RunOnTheImage(image, book, folder / "errors.txt", folder / "same.txt");
    ASSERT_GT(child, 0);
    const int status = cli_test::ExitStatus(child);
    if (status == kNoImageMounted) GTEST_SKIP() << "no loop device can be mounted here";
    if (status == kBirthTimesKept) GTEST_SKIP() << "this system's ext4 keeps birth times";
    EXPECT_EQ(status, 1);
    const std::string errors = ReadFile(folder / "errors.txt");
    EXPECT_NE(errors.find(" was written but not made durable: "), std::string::npos) << errors;
    EXPECT_EQ(errors.find("is not this run's"), std::string::npos) << errors;
    if (fs::exists(folder / "same.txt")) ++alike;
  }
  if (alike == 0)
    GTEST_SKIP() << "no run's PDF took the earlier file's inode number within its second";
}

// The earlier PDF is deleted before the export, and nothing of the run keeps
// its blocks: on a file system with room for one PDF but not two, the run
// replaces it. The file system is a small tmpfs in a mount namespace of the
// test's own; the PDF is copied out before the namespace ends.
TEST_F(PdfTarget, TheEarlierPdfsSpaceGoesToThisRunsPdf) {
  const fs::path book = folder / "book";
  fs::create_directory(book);
  const std::string mount = "mount -t tmpfs -o size=100k none '" + book.string() + "'";
  const std::optional<std::string> unshare = UnshareThatMounts(mount);
  if (!unshare) GTEST_SKIP() << "no tmpfs can be mounted here, as root or in a user namespace";
  // 85 KB of the 100, and this run's PDF takes some 21 KB more.
  test_support::WriteBytes(folder / "small-disk.sh",
                           "set -e\ncd '" + folder.string() + "'\n" + mount +
                               "\nhead -c 87040 /dev/zero > book/LC0.pdf\n"
                               "status=0\ntimeout 60 " +
                               TORVANE_EMULATOR + " " + TORVANE_CLI_FILE +
                               " calculate --design-code ASCE-LRFD --pdf --workbook-dir book"
                               " >/dev/null 2>errors.txt || status=$?\n"
                               "cp book/LC0.pdf result.pdf\nexit $status\n");
  const int status =
      std::system((*unshare + " sh '" + (folder / "small-disk.sh").string() + "'").c_str());
  const std::string errors = ReadFile(folder / "errors.txt");
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << errors;
  EXPECT_EQ(test_support::PdfPageCount(folder / "result.pdf"), 2) << errors;
}

// A workbook folder whose full path fits the system's limit (4,090 bytes, of
// names up to 255 bytes each) while the PDF's does not (4,098 bytes): the
// export writes the PDF relative to the folder, and the check looks at its
// name so too. An input or standard output that is the earlier file is
// refused, and kept.
TEST_F(PdfTarget, APdfPathPastTheSystemsLimitIsCheckedAsTheExportWritesIt) {
  const DeepFolder folder4090(folder, 4090);
  const std::string& deep = folder4090.path();
  ASSERT_EQ(deep.size(), 4090u);
  const std::string pdf = deep + "/LC0.pdf";
  struct Case {
    const char* name;
    const char* earlier;  // the earlier file's bytes
    std::string arguments;
    const char* refused;  // the input or stream the refusal names
  };
  const Case cases[] = {
      {"standard output appended to it", "an earlier run's PDF",
       "--design-code ASCE-LRFD >> LC0.pdf", "the standard output"},
      {"the table", "1,2001,DL,101,1.4\n", "--table LC0.pdf", "--table LC0.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string inDeep = "cd '" + deep + "' && ";
    test_support::WriteBytes(folder / "earlier.txt", c.earlier);
    ASSERT_EQ(test_support::Shell(inDeep + "cp '" + (folder / "earlier.txt").string() +
                                  "' LC0.pdf && echo copied"),
              "copied\n");
    const std::string shown =
        test_support::Shell(inDeep + "timeout 60 " + TORVANE_EMULATOR + " " + TORVANE_CLI_FILE +
                            " calculate --pdf --workbook-dir . " + c.arguments + " 2>'" +
                            (folder / "errors.txt").string() + "'; echo \"status $?\"");
    const std::string errors = ReadFile(folder / "errors.txt");
    EXPECT_EQ(shown, "status 2\n") << errors.substr(0, 400);
    EXPECT_EQ(errors, "torvane: " + std::string(c.refused) + RefusalWords(kLost, pdf));
    EXPECT_EQ(test_support::Shell(inDeep + "cat LC0.pdf"), c.earlier);
  }
}

// The name is looked at, never opened: a FIFO there is not waited on (the
// export puts the PDF in its place), and a file its user may not read is
// checked all the same. The check of an unreadable file runs in a child of
// this program, as an unprivileged user where this is root, from inside the
// folder (of mode 711: others may reach its files but not write there).
TEST_F(PdfTarget, TheNameIsLookedAtWithoutOpeningTheFile) {
  fs::create_directory(folder / "fifo");
  ASSERT_EQ(::mkfifo((folder / "fifo/LC0.pdf").c_str(), 0600), 0);
  const auto run = RunCli("calculate --design-code ASCE-LRFD --pdf --workbook-dir fifo",
                          folder / "errors.txt", folder, 30);
  EXPECT_EQ(run.status, 0) << ReadFile(folder / "errors.txt");
  // Read only once it is a regular file: a reader of the FIFO would wait.
  EXPECT_TRUE(fs::is_regular_file(folder / "fifo/LC0.pdf"));
  if (fs::is_regular_file(folder / "fifo/LC0.pdf")) {
    EXPECT_EQ(test_support::PdfPageCount(folder / "fifo/LC0.pdf"), 2);
  }

  const fs::path book = folder / "unreadable";
  fs::create_directory(book);
  fs::permissions(book, static_cast<fs::perms>(0711));
  test_support::WriteBytes(book / "LC0.pdf", "an earlier run's PDF");
  fs::permissions(book / "LC0.pdf", fs::perms::owner_write);
  int words[2];
  ASSERT_EQ(::pipe(words), 0);
  constexpr int kNoOtherUser = 77;
  const pid_t child = fork();
  if (child == 0) {
    ::close(words[0]);
    // Standard output appended to the earlier PDF, opened while it may be.
    const int pdf = ::open((book / "LC0.pdf").c_str(), O_WRONLY | O_APPEND);
    if (pdf < 0 || ::dup2(pdf, STDOUT_FILENO) < 0 || ::chdir(book.c_str()) != 0) _exit(1);
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      _exit(kNoOtherUser);
    torvane_cli::CalculateOptions options;
    options.pdf = true;
    options.workbookFolder = ".";
    std::string message = "not refused";
    try {
      torvane_cli::CheckThePdfsPath(options, std::nullopt);
    } catch (const torvane_cli::InputError& error) {
      message = error.message;
    }
    static_cast<void>(::write(words[1], message.data(), message.size()));
    _exit(0);
  }
  ASSERT_GT(child, 0);
  ::close(words[1]);
  std::string message;
  char buffer[512];
  for (ssize_t n; (n = ::read(words[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
  ::close(words[0]);
  const int status = cli_test::ExitStatus(child);
  if (status == kNoOtherUser) GTEST_SKIP() << "this system has no unprivileged user 65534";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(message + "\n", "the standard output" + RefusalWords(kLost, "./LC0.pdf"));
}

// The front end hands the host the PDF's name it checked, to which the host
// holds the export's write and the runtime's delete for the run; a run
// without the PDF is held to none. The hold ends with the host.
TEST_F(PdfTarget, TheRunIsHeldToThePdfsNameChecked) {
  const fs::path workbookFolder = fs::canonical(folder);
  const std::string project = TORVANE_SOURCE_DIR "/examples/project.txt";
  struct Case {
    std::vector<std::string> arguments;
    fs::path checked;
  };
  const Case cases[] = {
      {{"--design-code", "ASCE-LRFD", "--pdf"}, workbookFolder / "LC0.pdf"},
      {{"--project", project, "--design-code", "ASCE-LRFD", "--pdf"},
       workbookFolder / "PR2-COL.pdf"},
      {{"--design-code", "ASCE-LRFD"}, fs::path()},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--workbook-dir", workbookFolder.string()});
    SCOPED_TRACE(arguments.front() + " ... " + c.checked.string());
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const torvane_cli::CalculationInput input = torvane_cli::PrepareCalculation(views);
    {
      host_workbook::HostWorkbook workbook(torvane_cli::WorkbookOptions(input.options));
      std::ostringstream out, err;
      ASSERT_EQ(torvane_cli::RunCalculation(input, workbook, out, err), 0) << err.str();
      EXPECT_EQ(excel::CheckedFile(), c.checked);
    }
    EXPECT_EQ(excel::CheckedFile(), std::nullopt);
  }
}

}  // namespace
