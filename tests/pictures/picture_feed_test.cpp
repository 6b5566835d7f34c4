// The decoder is handed only what printing needs of a logo: a GIF up to its
// first image (stray bytes left out). A GIF decodes, each way it is read
// (gif_readers.h), to the pixels gdk-pixbuf decodes from the whole file.
#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/gif_readers.h"
#include "platform/pictures/memory_shortage.h"
#include "platform/pictures/picture.h"
#include "platform/pictures/picture_format.h"
#include "platform/pictures/picture_surface.h"
#include "support/cairo_pixels.h"
#include "support/host_calls.h"
#include "support/pictures.h"
#include "support/sanitized.h"

namespace excel::testing {
namespace {

using namespace std::string_literals;

using test_support::GifImage;
using test_support::GifStart;

using test_support::Pixels;
using test_support::PixelsOf;

// The pixels gdk_pixbuf_new_from_file decodes from the whole GIF written to a
// file, each as premultiplied ARGB (a GIF's are opaque or fully transparent).
Pixels WholeFilePixels(const std::string& gif) {
  const TemporaryFolder folder;
  test_support::WriteBytes(folder.path() / "whole.gif", gif);
  GError* error = nullptr;
  const std::unique_ptr<GdkPixbuf, void (*)(void*)> pixbuf(
      gdk_pixbuf_new_from_file((folder.path() / "whole.gif").c_str(), &error), g_object_unref);
  if (error != nullptr) {
    ADD_FAILURE() << error->message;
    g_error_free(error);
    return {};
  }
  const int channels = gdk_pixbuf_get_n_channels(pixbuf.get());
  const guchar* data = gdk_pixbuf_read_pixels(pixbuf.get());
  Pixels pixels;
  for (int y = 0; y < gdk_pixbuf_get_height(pixbuf.get()); ++y) {
    const guchar* row = data + y * gdk_pixbuf_get_rowstride(pixbuf.get());
    for (int x = 0; x < gdk_pixbuf_get_width(pixbuf.get()); ++x) {
      const guchar* pixel = row + x * channels;
      const bool opaque = channels == 3 || pixel[3] == 255;
      pixels.push_back(opaque ? 0xFF000000u | pixel[0] << 16 | pixel[1] << 8 | pixel[2] : 0);
    }
  }
  return pixels;
}

const std::string kRed = GifImage({4, 8, 0});
const std::string kGreen = GifImage({4, 8, 1});
// Disposal 1, transparent colour 0 (red).
const std::string kTransparent("\x21\xF9\x04\x05\x0A\0\0\0", 8);
const std::string kComment = "\x21\xFE\x05notes\0"s;
const std::string kLoop("\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0", 19);

TEST(GifDecoderInput, KeepsEveryBlockUpToTheFirstImageInOrderAndDropsStrayBytesAndTheRest) {
  constexpr std::string_view greenFirst("\0\xFF\0\0\0\xFF", 6);
  const std::string localTable = GifImage({4, 8, 0, true, greenFirst});
  // Sub-blocks that hold bytes that begin blocks; a graphic control
  // extension's short first sub-block followed by another.
  const std::string blockLike = "\x21\xFE\x04,;!\x2C\0"s;
  const std::string shortControl = "\x21\xF9\x01\x01\x03,;!\0"s;
  struct Row {
    const char* name;
    std::string bytes;
    std::string kept;
  };
  const Row rows[] = {
      {"later frames", test_support::GifPicture(4, 8, {{4, 8, 0}, {4, 8, 1}}),
       GifStart(4, 8) + kLoop + std::string("\x21\xF9\x04\x04\x0A\0\0\0", 8) + kRed + ';'},
      {"stray bytes between the blocks",
       GifStart(4, 8) + "xyz" + kComment + '\x01' + kLoop + '\xFF' + kTransparent + "q" + kRed +
           ';',
       GifStart(4, 8) + kComment + kLoop + kTransparent + kRed + ';'},
      {"sub-blocks that hold introducers", GifStart(4, 8) + blockLike + shortControl + kRed + ';',
       GifStart(4, 8) + blockLike + shortControl + kRed + ';'},
      {"what follows the first image",
       GifStart(4, 8) + kRed + "junk" + kComment + kTransparent + kGreen + "xy;",
       GifStart(4, 8) + kRed + ';'},
      {"a local colour table", GifStart(4, 8) + localTable + kRed + ';',
       GifStart(4, 8) + localTable + ';'},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PictureFormat* format = FormatOf(row.bytes);
    ASSERT_TRUE(format != nullptr && format->decoderInput != nullptr);
    EXPECT_EQ(format->decoderInput(row.bytes).rewritten, row.kept);
  }
}

struct GifCase {
  const char* name;
  std::string bytes;
  // The same GIF without the block before its last graphic control extension,
  // which gdk-pixbuf decodes to other pixels: the extension's first sub-block
  // is short, and its transparent colour is what that block left behind.
  std::optional<std::string> withoutBefore = {};
};

std::vector<GifCase> GifCases() {
  // Transparency on, colour 1 (green) from what the block before leaves.
  const std::string leavesColour1 =
      "\x21\xFE\x04"
      "abc\x01\0"s;
  const std::string loopLeavesColour1("\x21\xFF\x0BNETSCAPE2.0\x04\x01\0\0\x01\0", 20);
  const std::string applicationLeavesColour1 =
      "\x21\xFF\x0B"
      "ABC\x01XMPDATA\0"s;
  const std::string unknownLeavesFlagAndColour1 =
      "\x21\x01\x04"
      "abc\x01\0"s;
  const std::string fullControl("\x21\xF9\x04\x01\0\0\x01\0", 8);
  const std::string oneByte("\x21\xF9\x01\x01\0", 5);
  const std::string twoBytes("\x21\xF9\x02\x01\0\0", 6);
  const std::string threeBytes("\x21\xF9\x03\x01\0\0\0", 7);
  const std::string empty("\x21\xF9\x00\0", 4);
  const std::string start = GifStart(4, 8);
  auto gif = [&](const std::string& before, const std::string& control) {
    return start + before + control + kGreen + ';';
  };
  constexpr std::string_view greenFirst("\0\xFF\0\0\0\xFF", 6);
  return {
      {"later frames",
       test_support::GifPicture(4, 8, {{4, 8, 0}, {4, 8, 1}, {900, 900, 2, false}})},
      {"stray bytes and extensions before it",
       start + "xyz" + kComment + kLoop + kTransparent + "\x01" + kRed + ';'},
      {"a local colour table", start + GifImage({4, 8, 0, true, greenFirst}) + kRed + kGreen + ';'},
      {"a comment, then a control extension of 1 byte", gif(leavesColour1, oneByte),
       gif("", oneByte)},
      {"a loop block, then one of 2 bytes", gif(loopLeavesColour1, twoBytes), gif("", twoBytes)},
      {"another application's block, then one of 3 bytes",
       gif(applicationLeavesColour1, threeBytes), gif("", threeBytes)},
      {"an unknown extension, then one of no bytes", gif(unknownLeavesFlagAndColour1, empty),
       gif("", empty)},
      {"a whole control extension, then one of 1 byte", gif(fullControl, oneByte),
       gif("", oneByte)},
      {"stray bytes, then one of 1 byte", gif("\x01\x02\x03\x04", oneByte)},
  };
}

// Turns every way of reading a GIF back on when it goes.
struct GifReadersRestored {
  ~GifReadersRestored() {
    UseGifReader(GifReader::Module, true);
    UseGifReader(GifReader::MemoryFile, true);
  }
};

const char* NameOf(GifReader reader) {
  return reader == GifReader::Module ? "Module" : "MemoryFile";
}

// Only one way of reading a GIF is on: the one the test is for.
class GifReaders : public ::testing::TestWithParam<GifReader> {
 protected:
  void SetUp() override {
    for (const GifReader reader : {GifReader::Module, GifReader::MemoryFile})
      UseGifReader(reader, reader == GetParam());
    DropPictureCache();
  }

  GifReadersRestored restored;
};

TEST_P(GifReaders, DecodeTheFirstFrameToThePixelsGdkPixbufDecodesFromTheWholeFile) {
  for (const GifCase& c : GifCases()) {
    SCOPED_TRACE(c.name);
    const std::uint64_t reads = GifReads(GetParam());
    const auto decoded = DecodePicture(c.bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(GifReads(GetParam()) - reads, 1u);
    const Pixels whole = WholeFilePixels(c.bytes);
    EXPECT_EQ(PixelsOf(decoded->image->surface()), whole);
    if (c.withoutBefore) {
      EXPECT_NE(WholeFilePixels(*c.withoutBefore), whole);
    }
  }
}

// The reader is handed the first frame alone of an animation, not the frames
// after it: gdk-pixbuf keeps every frame's data and walks the list of frames
// whole as it adds each, so that its time grows with the square of the frames
// while the pixels stay the same.
TEST_P(GifReaders, AreHandedTheFirstFrameAloneOfAnAnimation) {
  const std::string control("\x21\xF9\x04\x04\x0A\0\0\0", 8);
  std::string gif = GifStart(4, 8) + kLoop + control + kRed;
  for (int frame = 0; frame < 1000; ++frame) gif += control + kGreen;
  gif += ';';
  const std::uint64_t bytes = GifBytesRead(GetParam());
  ASSERT_TRUE(DecodePicture(gif));
  EXPECT_EQ(GifBytesRead(GetParam()) - bytes,
            (GifStart(4, 8) + kLoop + control + kRed + ';').size());
}

// The decoder is handed a trailer after the first image: a GIF without its
// own, or cut short in a later frame, is read from the same bytes as the GIF
// of its first frame and trailer alone, to its pixels; one cut short inside
// its first frame is refused before it is read (as damaged or cut short).
TEST_P(GifReaders, AreHandedATrailerAfterAWholeFirstFrameAndNeverAFrameCutShort) {
  const std::string firstAlone = GifStart(4, 8) + kRed + ';';
  const Pixels red = WholeFilePixels(firstAlone);
  const std::string cuts[] = {GifStart(4, 8) + kRed, GifStart(4, 8) + kRed + kGreen.substr(0, 12)};
  for (const std::string& cut : cuts) {
    const std::uint64_t bytes = GifBytesRead(GetParam());
    const auto decoded = DecodePicture(cut);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(GifBytesRead(GetParam()) - bytes, firstAlone.size());
    EXPECT_EQ(PixelsOf(decoded->image->surface()), red);
  }
  const std::uint64_t reads = GifReads(GetParam());
  EXPECT_EQ(DecodePicture(GifStart(4, 8) + kRed.substr(0, kRed.size() - 1)), nullptr);
  EXPECT_EQ(GifReads(GetParam()), reads);
}

INSTANTIATE_TEST_SUITE_P(EachWay, GifReaders,
                         ::testing::Values(GifReader::Module, GifReader::MemoryFile),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// A setting in which one way of reading a GIF fails.
enum class Setting {
  Usual,
  // The process may open no more files: the memory file cannot be made, and
  // that way is passed over as one that cannot be had.
  NoFileDescriptors,
  // The module's reader has no memory for the pixels: it fails, and the
  // picture with it (for want of memory, no fault of the file).
  ModuleWithoutMemory,
};

// Holds a setting, and the usual one again when it goes.
class HeldSetting {
 public:
  explicit HeldSetting(Setting setting) {
    getrlimit(RLIMIT_NOFILE, &files_);
    if (setting == Setting::NoFileDescriptors) {
      rlimit none = files_;
      none.rlim_cur = 0;
      setrlimit(RLIMIT_NOFILE, &none);
    }
    if (setting == Setting::ModuleWithoutMemory) UseMemoryShortage(MemoryShortage::GifModule);
  }
  ~HeldSetting() {
    setrlimit(RLIMIT_NOFILE, &files_);
    UseMemoryShortage(MemoryShortage::Nowhere);
  }
  HeldSetting(const HeldSetting&) = delete;
  HeldSetting& operator=(const HeldSetting&) = delete;

 private:
  rlimit files_{};
};

// The module's reader first; the memory file where the module cannot be had;
// no decoder where neither can. Each way alone reads the GIF where the other
// fails, and where it fails itself the other is not tried after it.
TEST(GifReaderOrder, IsTheModuleThenTheMemoryFileThenNone) {
  struct Row {
    Setting setting;
    bool moduleOn;
    bool memoryFileOn;
    std::optional<GifReader> taken;
    bool printed;
  };
  const Row rows[] = {
      {Setting::Usual, true, true, GifReader::Module, true},
      {Setting::Usual, false, true, GifReader::MemoryFile, true},
      {Setting::Usual, false, false, std::nullopt, false},
      {Setting::NoFileDescriptors, true, false, GifReader::Module, true},
      {Setting::NoFileDescriptors, false, true, std::nullopt, false},
      {Setting::NoFileDescriptors, true, true, GifReader::Module, true},
      {Setting::ModuleWithoutMemory, false, true, GifReader::MemoryFile, true},
      {Setting::ModuleWithoutMemory, true, false, GifReader::Module, false},
      {Setting::ModuleWithoutMemory, true, true, GifReader::Module, false},
  };
  const std::string gif = test_support::GifPicture(4, 8, {{4, 8, 0}});
  const GifReadersRestored restored;
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "setting " << static_cast<int>(row.setting) << ", module "
                                      << row.moduleOn << ", memory file " << row.memoryFileOn);
    UseGifReader(GifReader::Module, row.moduleOn);
    UseGifReader(GifReader::MemoryFile, row.memoryFileOn);
    DropPictureCache();
    const std::uint64_t module = GifReads(GifReader::Module);
    const std::uint64_t memoryFile = GifReads(GifReader::MemoryFile);
    bool printed = false;
    {
      const HeldSetting setting(row.setting);
      printed = DecodePicture(gif) != nullptr;
    }
    EXPECT_EQ(printed, row.printed);
    EXPECT_EQ(GifReads(GifReader::Module) - module, row.taken == GifReader::Module ? 1u : 0u);
    EXPECT_EQ(GifReads(GifReader::MemoryFile) - memoryFile,
              row.taken == GifReader::MemoryFile ? 1u : 0u);
  }
}

// Lets the process open `spare` more files than it has open (as long as it
// lives): a new descriptor is numbered as the lowest free one, and refused
// from the limit on.
class SpareDescriptors {
 public:
  explicit SpareDescriptors(int spare) {
    getrlimit(RLIMIT_NOFILE, &files_);
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(lowestFree);
    rlimit limited = files_;
    limited.rlim_cur = static_cast<rlim_t>(lowestFree + spare);
    setrlimit(RLIMIT_NOFILE, &limited);
  }
  ~SpareDescriptors() { setrlimit(RLIMIT_NOFILE, &files_); }
  SpareDescriptors(const SpareDescriptors&) = delete;
  SpareDescriptors& operator=(const SpareDescriptors&) = delete;

 private:
  rlimit files_{};
};

// LoadPicture closes the picture's file before it decodes it, so that the
// decoder has the descriptor back. Read through the memory file, a GIF takes
// two at once (the file in memory, and the same opened by its name): with two
// to spare the picture is read, with one the way fails and there is no
// decoder for it (error 48). Held open, the picture's file would take one of
// the two.
TEST(LoadPicture, ClosesThePictureFileBeforeItDecodesIt) {
  // The undefined-behaviour sanitizer checks an object's type through a pipe
  // of its own, and takes a picture object for no object where it has none.
  if (test_support::kSanitized) GTEST_SKIP() << "the sanitizers need descriptors of their own";
  const TemporaryFolder folder;
  const std::string gif = test_support::GifPicture(4, 8, {{4, 8, 0}});
  test_support::WriteBytes(folder.path() / "logo.gif", gif);
  const GifReadersRestored restored;
  UseGifReader(GifReader::Module, false);
  // gdk-pixbuf reads its list of loaders and loads the GIF module once, here.
  ASSERT_TRUE(DecodePicture(test_support::GifPicture(4, 8, {{4, 8, 1}})));
  for (const int spare : {2, 1}) {
    SCOPED_TRACE(::testing::Message() << spare << " descriptors to spare");
    DropPictureCache();
    std::optional<Picture> picture;
    std::int32_t failure = 0;
    {
      const SpareDescriptors limit(spare);
      try {
        picture = LoadPicture(folder.text("logo.gif"));
      } catch (const automation::DispatchFailure& error) {
        failure = error.number;
      }
    }
    if (spare == 1) {
      EXPECT_EQ(failure, 48);
      continue;
    }
    ASSERT_TRUE(picture) << "error " << failure;
    EXPECT_EQ(PixelsOf(PictureSurface(*picture)), WholeFilePixels(gif));
  }
}

}  // namespace
}  // namespace excel::testing
