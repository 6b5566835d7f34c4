// The front end under an address-space limit (`ulimit -v`) near the least
// that a run printing a large logo needs: at every limit, in steps of 1 MB,
// the run ends with status 0 and a whole PDF, or with status 1 and a message
// for no memory, never by a signal. cairo 1.16 ended such runs by SIGSEGV as
// the logo's image was let go of, after the PDF was written or had failed for
// want of memory (platform/pictures/picture_pattern.h). The limits where that
// happened lie just under the least limit a run succeeds at, which moves with
// the machine and the build: each logo's is searched for first.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/cli_runner.h"
#include "cli/preload_environment.h"
#include "support/files.h"
#include "support/libjpeg_picture.h"
#include "support/libpng_picture.h"
#include "support/pictures.h"
#include "support/sanitized.h"

namespace {

namespace fs = std::filesystem;

constexpr rlim_t kMegabyte = 1024 * 1024;
// The limits searched, in MB: far under any run's need, and far over it.
constexpr rlim_t kLeast = 16;
constexpr rlim_t kMost = 512;
// The limits swept under the least that succeeds: cairo's copy of the logo's
// image (6 MB) and the PDF's drawing, with room to spare.
constexpr rlim_t kSweptBelow = 10;

struct Ending {
  bool signalled;
  int number;  // the exit status, or the signal
  std::string errors;
  int pdfPages;  // -1 when there is no PDF that pdfinfo reads
};

// One run printing `logo` under a limit of `megabytes`, its addresses not
// randomised (as under `setarch -R`) so that a limit gives the same run each
// time.
Ending RunUnder(rlim_t megabytes, const fs::path& logo, const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path errors = folder / "errors.txt";
  const std::string folderText = folder.string();
  const std::string logoText = logo.string();
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{megabytes * kMegabyte, megabytes * kMegabyte};
    if (setrlimit(RLIMIT_AS, &limit) != 0 || personality(ADDR_NO_RANDOMIZE) == -1) _exit(126);
    if (!freopen("/dev/null", "w", stdout) || !freopen(errors.c_str(), "w", stderr)) _exit(126);
    alarm(60);
    execl(TORVANE_CLI_FILE, "torvane", "calculate", "--design-code", "ASCE-LRFD", "--pdf", "--logo",
          logoText.c_str(), "--workbook-dir", folderText.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return {true, -1, "", -1};
  const fs::path pdf = folder / "LC0.pdf";
  return {WIFSIGNALED(status), WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status),
          cli_test::ReadFile(errors), fs::exists(pdf) ? test_support::PdfPageCount(pdf) : -1};
}

void ExpectNoSignal(const Ending& ending, rlim_t megabytes) {
  EXPECT_FALSE(ending.signalled) << "ended by signal " << ending.number << " at " << megabytes
                                 << " MB after:\n"
                                 << ending.errors;
}

// The least limit at which the run succeeds, by bisection. The runs on the
// way are not checked: far under it, cairo_stroke may still crash (README).
rlim_t LeastLimitThatSucceeds(const fs::path& logo, const fs::path& folder) {
  rlim_t fails = kLeast;
  rlim_t succeeds = kMost;
  while (succeeds - fails > 1) {
    const rlim_t middle = (fails + succeeds) / 2;
    const Ending ending = RunUnder(middle, logo, folder);
    (ending.number == 0 && !ending.signalled ? succeeds : fails) = middle;
  }
  return succeeds;
}

class AddressLimitedExport : public cli_test::CliFolder {
 protected:
  void SetUp() override {
    // The sanitizers reserve more address space than any limit here; an
    // emulator's own needs would be limited with the program's.
    if (test_support::kSanitized || !std::string_view(TORVANE_EMULATOR).empty()) GTEST_SKIP();
    CliFolder::SetUp();
  }
};

TEST_F(AddressLimitedExport, ALargeLogoEndsTheRunWithAStatusAtEveryLimitNeverASignal) {
  const cli_test::OwnFontCache fontCache(folder / "fontconfig");
  constexpr std::uint16_t kWidth = 1500;
  constexpr std::uint16_t kHeight = 1000;
  test_support::WriteBytes(folder / "logo.png", test_support::PngPicture(kWidth, kHeight));
  test_support::WriteBytes(folder / "logo.gif",
                           test_support::GifPicture(kWidth, kHeight, {{kWidth, kHeight, 2}}));
  // One fill byte before the frame header: cairo 1.16 cannot embed the file as
  // it is, so the PDF prints its decoded pixels, as it does a PNG's.
  std::string jpeg = test_support::EncodeJpeg({JCS_RGB, 3, {200, 30, 30}}, kWidth, kHeight);
  jpeg.insert(jpeg.find("\xFF\xC0"), "\xFF");
  test_support::WriteBytes(folder / "decoded.jpg", jpeg);

  // The PNG with 100 text chunks after its image data, each of which inflates
  // to 7.9 MB: read without inflating them (png_decoder.h).
  const std::string zTXt = test_support::PngChunk(
      "zTXt", std::string("Comment\0\0", 9) + test_support::Deflated(std::string(7'900'000, '\0')));
  const std::string png = test_support::PngPicture(kWidth, kHeight);
  const std::size_t end = png.size() - 12;  // before IEND
  std::string texts;
  for (int i = 0; i < 100; ++i) texts += zTXt;
  test_support::WriteBytes(folder / "texts.png", png.substr(0, end) + texts + png.substr(end));

  // A 1x1 GIF whose frame's data is just over 16 MiB: gdk-pixbuf gathers it
  // into an array that doubles to 32 MiB, holding the 16 MiB block and the
  // new one while it copies. glib ends the process (SIGTRAP) when it cannot
  // have them; the memory check before decoding counts them.
  const std::string data(std::size_t{16} * 1024 * 1024 + 100'000, '\x4C');
  test_support::WriteBytes(folder / "data.gif",
                           test_support::GifStart(1, 1) + "\x2C" + std::string(4, '\0') +
                               test_support::LittleEndian16(1) + test_support::LittleEndian16(1) +
                               std::string(1, '\0') + '\x02' + test_support::GifSubBlocks(data) +
                               ';');

  const fs::path runFolder = folder / "run";
  for (const char* name : {"logo.png", "logo.gif", "decoded.jpg", "texts.png", "data.gif"}) {
    SCOPED_TRACE(name);
    const fs::path logo = folder / name;
    const rlim_t least = LeastLimitThatSucceeds(logo, runFolder);
    ASSERT_LT(least, kMost);
    for (rlim_t megabytes = least - kSweptBelow; megabytes <= least + 1; ++megabytes) {
      const Ending ending = RunUnder(megabytes, logo, runFolder);
      ExpectNoSignal(ending, megabytes);
      if (ending.signalled) continue;
      if (ending.number == 0) {
        EXPECT_GT(ending.pdfPages, 0) << megabytes << " MB";
      } else {
        EXPECT_EQ(ending.number, 1) << megabytes << " MB:\n" << ending.errors;
        EXPECT_NE(ending.errors.find("ut of memory"), std::string::npos) << megabytes << " MB:\n"
                                                                         << ending.errors;
        EXPECT_EQ(ending.pdfPages, -1) << megabytes << " MB";
      }
    }
  }
}

}  // namespace
