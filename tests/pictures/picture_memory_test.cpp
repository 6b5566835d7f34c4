// A lack of memory while reading a picture, wherever it comes, fails with the
// error for no memory (7), not as a fault of the file; with memory again the
// same file is read. The check before decoding asks for what the format's
// decoder takes.
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "platform/pictures/memory_shortage.h"
#include "support/host_calls.h"
#include "support/libjpeg_picture.h"
#include "support/libpng_picture.h"
#include "support/pictures.h"
#include "support/sanitized.h"

namespace excel::testing {
namespace {

struct Shortage {
  const char* name;
  MemoryShortage at;
  const char* file;
};

void PrintTo(const Shortage& shortage, std::ostream* out) {
  *out << shortage.name;
}

class PictureMemory : public ::testing::TestWithParam<Shortage> {
 protected:
  void SetUp() override {
    using test_support::EncodeJpeg;
    test_support::WriteBytes(folder.path() / "logo.png", test_support::PngPicture(32, 16));
    test_support::PngLook interlaced{PNG_COLOR_TYPE_RGB_ALPHA, 16, 40, 30, true};
    test_support::WriteBytes(folder.path() / "interlaced.png", test_support::EncodePng(interlaced));
    test_support::WriteBytes(folder.path() / "logo.gif",
                             test_support::GifPicture(4, 8, {{4, 8, 0}, {4, 8, 1}}));
    test_support::WriteBytes(folder.path() / "rgb.jpg",
                             EncodeJpeg({JCS_RGB, 3, {230, 20, 20}}, 16, 8));
    test_support::WriteBytes(folder.path() / "cmyk.jpg",
                             EncodeJpeg({JCS_CMYK, 4, {0, 255, 255, 0}}, 16, 8));
    DropPictureCache();  // every row decodes its file
  }
  void TearDown() override { UseMemoryShortage(MemoryShortage::Nowhere); }

  TemporaryFolder folder;
};

TEST_P(PictureMemory, IsReportedAsNoMemoryAndTheFileIsReadOnceThereIsSome) {
  const std::u16string path = folder.text(GetParam().file);
  UseMemoryShortage(GetParam().at);
  try {
    LoadPicture(path);
    ADD_FAILURE() << "the picture was read";
  } catch (const automation::DispatchFailure& failure) {
    EXPECT_EQ(failure.number, 7);
    EXPECT_EQ(failure.description, u"Out of memory: the picture " + path + u" could not be read");
  }
  UseMemoryShortage(MemoryShortage::Nowhere);
  EXPECT_FALSE(LoadPicture(path).empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachPoint, PictureMemory,
    ::testing::Values(Shortage{"CheckBeforeDecodingAGif", MemoryShortage::MemoryCheck, "logo.gif"},
                      Shortage{"CheckBeforeDecodingAPng", MemoryShortage::MemoryCheck, "logo.png"},
                      Shortage{"PngSetUp", MemoryShortage::PngSetUp, "logo.png"},
                      Shortage{"PngRows", MemoryShortage::PngRows, "logo.png"},
                      Shortage{"PngRowsOfInterlaced", MemoryShortage::PngRows, "interlaced.png"},
                      Shortage{"PixbufLoaderOfAGif", MemoryShortage::PixbufLoader, "logo.gif"},
                      Shortage{"GifModuleReader", MemoryShortage::GifModule, "logo.gif"},
                      Shortage{"CairoImageOfAPng", MemoryShortage::CairoImage, "logo.png"},
                      Shortage{"CairoImageOfACmykJpeg", MemoryShortage::CairoImage, "cmyk.jpg"},
                      Shortage{"JpegBytesKeptForThePdf", MemoryShortage::JpegBytes, "rgb.jpg"},
                      Shortage{"ImageThatCarriesTheJpegBytes", MemoryShortage::CarrierImage,
                               "rgb.jpg"},
                      Shortage{"JpegBytesKeptWithTheImageThatCarriesThem",
                               MemoryShortage::CarrierBytes, "rgb.jpg"},
                      Shortage{"JpegSetUp", MemoryShortage::JpegSetUp, "rgb.jpg"},
                      Shortage{"JpegHeaderOfAnRgbJpeg", MemoryShortage::JpegHeader, "rgb.jpg"},
                      Shortage{"JpegHeaderOfACmykJpeg", MemoryShortage::JpegHeader, "cmyk.jpg"},
                      Shortage{"CairoImageOfAnRgbJpeg", MemoryShortage::CairoImage, "rgb.jpg"},
                      Shortage{"JpegStartOfAnRgbJpeg", MemoryShortage::JpegStart, "rgb.jpg"},
                      Shortage{"JpegStartOfACmykJpeg", MemoryShortage::JpegStart, "cmyk.jpg"},
                      Shortage{"JpegRowsOfAnRgbJpeg", MemoryShortage::JpegRows, "rgb.jpg"},
                      Shortage{"JpegRowsOfACmykJpeg", MemoryShortage::JpegRows, "cmyk.jpg"}),
    [](const auto& info) { return std::string(info.param.name); });

// The address space this process holds, in bytes.
rlim_t AddressSpaceHeld() {
  unsigned long pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
  std::fclose(statm);
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Reads `bytes` as the picture of a file in a child process whose address
// space may grow by `megabytes` MB at most: 0 when the picture is read, 7 when
// there is no memory to read it, 1 when it is refused otherwise.
int ReadWithRoomFor(std::string bytes, rlim_t megabytes) {
  DropPictureCache();
  const pid_t child = fork();
  if (child == 0) {
    const rlim_t most = AddressSpaceHeld() + (megabytes << 20);
    const rlimit limit{most, most};
    if (most == megabytes << 20 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    alarm(60);
    try {
      LoadPictureBytes(u"logo", std::move(bytes));
      _exit(0);
    } catch (const automation::DispatchFailure& failure) {
      _exit(failure.number == 7 ? 7 : 1);
    }
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// gdk-pixbuf's GIF reader gathers up to four times the file's bytes, and is
// asked for them before it reads; libpng reads the bytes where they are held.
// A 1 x 1 PNG and a 4 x 8 GIF, each made 19,000,000 bytes (18.1 MiB) long by
// a chunk or an extension its decoder passes over (the GIF's after its frame,
// so that its decoder is handed none of it), are read where the address space
// may grow by so many MiB: the PNG is read in 48; the GIF, asked for 72.5 MiB
// and the 1 MiB reserve, is refused in 64 (room for three times its bytes, not
// four) and read in 82 (room for four times, not five).
TEST(MemoryCheck, AsksFourTimesTheFileForAGifAlone) {
  if (test_support::kSanitized || !std::string_view(TORVANE_EMULATOR).empty()) GTEST_SKIP();
  constexpr std::size_t kPassedOver = 19'000'000;
  const std::string png = test_support::PngPicture(1, 1);
  constexpr std::size_t kAfterHeader = 8 + 25;  // the signature, IHDR
  const std::string longPng = png.substr(0, kAfterHeader) +
                              test_support::PngChunk("prVt", std::string(kPassedOver, 'p')) +
                              png.substr(kAfterHeader);
  const std::string gif = test_support::GifPicture(4, 8, {{4, 8}});
  std::string longGif = gif.substr(0, gif.size() - 1) + "\x21\xFE";
  while (longGif.size() < kPassedOver) longGif += '\xFF' + std::string(255, 'c');
  longGif += std::string("\0;", 2);
  struct Row {
    const char* name;
    const std::string& bytes;
    rlim_t megabytes;
    int status;  // as ReadWithRoomFor gives it
  };
  const Row rows[] = {
      {"the PNG in 48 MiB", longPng, 48, 0},    // 2.6 times its bytes
      {"the GIF in 48 MiB", longGif, 48, 7},    // 2.6 times
      {"the GIF in 64 MiB", longGif, 64, 7},    // 3.5 times
      {"the GIF in 82 MiB", longGif, 82, 0},    // 4.5 times
      {"the GIF in 200 MiB", longGif, 200, 0},  // 11 times
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReadWithRoomFor(row.bytes, row.megabytes), row.status);
  }
}

}  // namespace
}  // namespace excel::testing
