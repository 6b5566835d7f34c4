// The walk that cuts a GIF's decoder input (picture_format.cpp) read against
// gdk-pixbuf's decode of the whole file. Seed GIFs get one piece put in
// before, between or after their blocks: stray bytes, extensions of every
// label gdk-pixbuf tells apart with sub-blocks of many lengths, and frames,
// whole or damaged. Each file is either refused, or printed with the pixels
// of gdk-pixbuf's first frame of the whole file; and every frame gdk-pixbuf
// makes is among the sizes held to the limits.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gmock/gmock.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/picture.h"
#include "platform/pictures/picture_format.h"
#include "platform/pictures/picture_surface.h"
#include "support/cairo_pixels.h"
#include "support/pictures.h"

namespace excel::testing {
namespace {

using namespace std::string_literals;

using test_support::GifFrame;
using test_support::GifImage;
using test_support::GifStart;
using test_support::kGifColours;

using test_support::Pixels;
using test_support::PixelsOf;

// The side of a marked frame. gdk-pixbuf refuses such a frame for want of
// memory (its pixels would pass 2 GiB) as it makes it: a file in which it
// makes one fails with GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY, and one in which
// it makes none reads as before. A frame can thus be seen to be made.
constexpr std::uint32_t kMarkedSide = 0xFFFF;

// gdk-pixbuf's decode of the whole file, by gdk_pixbuf_new_from_file.
struct WholeFile {
  // A first frame and no error: a file cut short before its trailer gives the
  // frame with an error, and is no picture.
  bool decoded = false;
  // It refused a frame for want of memory: one of the marked size, or one
  // without pixels (it finds no row size for it).
  bool refusedAFrameForMemory = false;
  Pixels pixels;  // premultiplied ARGB, as cairo holds them
};

// One pixel of an RGBA pixbuf as premultiplied ARGB (a GIF's pixels are
// opaque, or transparent and black).
std::uint32_t Premultiplied(const guchar* pixel) {
  return pixel[3] == 255 ? 0xFF000000u | pixel[0] << 16 | pixel[1] << 8 | pixel[2] : 0;
}

Pixels PixelsOf(const GdkPixbuf* pixbuf) {
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
  Pixels pixels;
  for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y) {
    const guchar* row = data + y * gdk_pixbuf_get_rowstride(pixbuf);
    for (int x = 0; x < gdk_pixbuf_get_width(pixbuf); ++x)
      pixels.push_back(Premultiplied(row + x * channels));
  }
  return pixels;
}

// gdk-pixbuf warns as it refuses a frame without pixels; the warnings are no
// part of what is compared.
void Quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// Reads files with gdk_pixbuf_new_from_file, each written to one temporary
// file in memory (memfd_create) that it opens by its name under /proc.
class WholeFileReader {
 public:
  WholeFileReader()
      : handler_(g_log_set_handler("GdkPixbuf", G_LOG_LEVEL_CRITICAL, Quiet, nullptr)) {}
  ~WholeFileReader() {
    g_log_remove_handler("GdkPixbuf", handler_);
    close(file_);
  }
  WholeFileReader(const WholeFileReader&) = delete;
  WholeFileReader& operator=(const WholeFileReader&) = delete;

  WholeFile Read(std::string_view bytes) const {
    WholeFile whole;
    if (ftruncate(file_, 0) != 0 ||
        pwrite(file_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
      ADD_FAILURE() << "the file in memory cannot be written";
      return whole;
    }
    GError* error = nullptr;
    const std::unique_ptr<GdkPixbuf, void (*)(void*)> pixbuf(
        gdk_pixbuf_new_from_file(name_.c_str(), &error), g_object_unref);
    whole.decoded = pixbuf != nullptr && error == nullptr;
    if (whole.decoded) whole.pixels = PixelsOf(pixbuf.get());
    whole.refusedAFrameForMemory = error != nullptr && error->domain == GDK_PIXBUF_ERROR &&
                                   error->code == GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY;
    if (error != nullptr) g_error_free(error);
    return whole;
  }

 private:
  int file_ = memfd_create("whole.gif", MFD_CLOEXEC);
  std::string name_ = "/proc/self/fd/" + std::to_string(file_);
  guint handler_;
};

// A GIF as the pieces it is built of; a frame among them can be marked.
struct Piece {
  std::string bytes;
  bool frame = false;
};
using Pieces = std::vector<Piece>;

// The file, with the frame that is the `marked`th piece (if any) given the
// marked size in its descriptor.
std::string Joined(const Pieces& pieces, std::optional<std::size_t> marked = std::nullopt) {
  std::string file;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string bytes = pieces[i].bytes;
    if (marked == i) bytes.replace(5, 4, 4, '\xFF');  // after the introducer and the offsets
    file += bytes;
  }
  return file;
}

Piece Frame(const GifFrame& frame) {
  return {GifImage(frame), true};
}

// A frame's own colour table: blue, white, red and green.
constexpr std::string_view kBlueFirst("\0\0\xFF\xFF\xFF\xFF\xFF\0\0\0\xFF\0", 12);

// A frame of the marked size: where a walk that is off finds a block,
// gdk-pixbuf may find this one, and so fail.
const std::string kMarkedFrame = "\x2C\0\0\0\0\xFF\xFF\xFF\xFF\0\x02\x01\x05\0"s;

// Bytes for the sub-blocks to hold: a graphic control's first four (flags and
// colour 1 transparent, when the sub-block is that long), then blocks'
// introducers, marked frames among them, and a trailer.
std::string Filling(std::size_t size) {
  const std::string cycle = kMarkedFrame + "!\xFE\x01x\0;\x01"s + kMarkedFrame.substr(1);
  std::string bytes = "\x01\0\0\x01"s;
  while (bytes.size() < size) bytes += cycle;
  return bytes.substr(0, size);
}

// A sub-block of `length` bytes: `prefix`, then the filling.
std::string SubBlock(std::size_t length, std::string_view prefix = {}) {
  const std::string data = std::string(prefix) + Filling(length);
  return static_cast<char>(length) + data.substr(0, length);
}

// The seeds: one frame; an animation of three frames of several sizes, one
// with its own colour table; and frames that each bring their own table, in
// a file that has none.
struct Seed {
  const char* name;
  Pieces pieces;
};

std::vector<Seed> Seeds() {
  const Piece control{"\x21\xF9\x04\x04\x0A\0\x02\0"s};  // colour 2 not transparent
  const Piece transparent{"\x21\xF9\x04\x05\x0A\0\x03\0"s};
  const Piece trailer{";"};
  return {
      {"one frame", {{GifStart(5, 7)}, transparent, Frame({5, 7, 0, true, {}, true}), trailer}},
      {"three frames",
       {{GifStart(6, 4)},
        {"\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0"s},
        control,
        Frame({6, 4, 1, true, {}, true}),
        transparent,
        Frame({3, 5, 2, true, kBlueFirst, true}),
        {"\x21\xFE\x05notes\0"s},
        Frame({7, 2, 3}),
        trailer}},
      {"local tables only",
       {{GifStart(4, 3, "")},
        Frame({4, 3, 2, true, kGifColours, true}),
        Frame({2, 2, 0, true, kBlueFirst}),
        trailer}},
  };
}

struct Insert {
  std::string name;
  Piece piece;
};

// Extensions of each label gdk-pixbuf reads apart (graphic control,
// application with and without the loop block's name, and any other: a
// comment, plain text, none known, 0), their first sub-block of each length
// from 0 up to 13 and of 254 and 255, then the empty one, or one more before
// it, or none (what follows is read as their sub-blocks).
std::vector<Insert> Extensions() {
  struct Label {
    const char* name;
    char label;
    std::string_view prefix;
  };
  const Label labels[] = {{"graphic control", '\xF9', ""},
                          {"application", '\xFF', ""},
                          {"loop", '\xFF', "NETSCAPE2.0"},
                          {"comment", '\xFE', ""},
                          {"plain text", '\x01', ""},
                          {"unknown", '\x42', ""},
                          {"label 0", '\0', ""}};
  struct Tail {
    const char* name;
    std::string bytes;
  };
  const Tail tails[] = {
      {"", "\0"s}, {", 1", SubBlock(1) + '\0'}, {", 255", SubBlock(255) + '\0'}, {", unended", ""}};
  std::vector<std::size_t> lengths(14);
  for (std::size_t i = 0; i < lengths.size(); ++i) lengths[i] = i;
  lengths.insert(lengths.end(), {254, 255});
  std::vector<Insert> inserts;
  for (const Label& label : labels)
    for (const std::size_t length : lengths)
      for (const Tail& tail : tails)
        inserts.push_back({std::string(label.name) + " " + std::to_string(length) + tail.name,
                           {"\x21"s + label.label + SubBlock(length, label.prefix) + tail.bytes}});
  return inserts;
}

// A frame's image block with its LZW code size (the byte after the
// descriptor of a frame without its own colour table) set.
std::string WithCodeSize(std::string image, char size) {
  image[10] = size;
  return image;
}

std::vector<Insert> StrayBytesAndFrames() {
  const std::string descriptor = "\x2C\0\0\0\0\x04\0\x03\0"s;
  return {
      {"byte 0", {"\0"s}},
      {"byte 1", {"\x01"}},
      {"byte FF", {"\xFF"}},
      {"letters", {"xyz"}},
      {"zeros", {"\0\0\0\0"s}},
      {"trailer", {";"}},
      {"extension introducer", {"!"}},
      {"image introducer", {","}},
      {"two introducers", {"!,"}},
      {"a frame", Frame({4, 3, 1, true, {}, true})},
      {"a frame with its own table", Frame({3, 3, 0, true, kBlueFirst, true})},
      {"a marked frame", {kMarkedFrame}},
      {"no width", Frame({0, 3})},
      {"no height", Frame({4, 0})},
      {"code size 0", {WithCodeSize(GifImage({4, 3}), '\0'), true}},
      {"code size 11", {WithCodeSize(GifImage({4, 3}), '\x0B'), true}},
      {"code size 12", {WithCodeSize(GifImage({4, 3}), '\x0C'), true}},
      {"code size FF", {WithCodeSize(GifImage({4, 3}), '\xFF'), true}},
      {"codes out of the table", {descriptor + "\x02\x06\xFF\xEE\xDD\xCC\xBB\xAA\0"s, true}},
      {"no end code", {descriptor + "\x02\x01\x04\0"s, true}},
      {"no data", {descriptor + "\x02\0"s, true}},
      {"data unended", {descriptor + "\x02\x02\x4C\x01"s, true}},
      {"data longer than the file", {descriptor + "\x02\xFF\x4C\x01"s, true}},
      {"a descriptor cut short", {"\x2C\0\0\0"s}},
      {"a table longer than the file", {"\x2C\0\0\0\0\x04\0\x03\0\x87"s, true}},
  };
}

// Reads each file both ways and notes where they part: the file is refused,
// or printed with the pixels of gdk-pixbuf's first frame of the whole file;
// and where gdk-pixbuf refused a frame for want of memory (one of the marked
// size, or one without pixels), the file is refused, and the walk either
// refused a frame too or held the marked size to the limits.
class Differential {
 public:
  // Whether the file printed.
  bool Check(const std::string& name, const std::string& bytes) {
    ++files_;
    const WholeFile whole = reader_.Read(bytes);
    const auto printed = DecodePicture(bytes);
    if (printed && !whole.decoded)
      Diverged(name, "printed, but gdk-pixbuf fails on the whole file");
    if (printed && whole.decoded && PixelsOf(printed->image->surface()) != whole.pixels)
      Diverged(name, "printed with other pixels than gdk-pixbuf's");
    if (!printed && whole.decoded) Diverged(name, "refused, but gdk-pixbuf decodes the whole file");
    if (whole.refusedAFrameForMemory && !SizesHoldAMarkedFrame(bytes))
      Diverged(name, "gdk-pixbuf makes a frame the limits never saw");
    return printed != nullptr;
  }

  std::size_t files() const { return files_; }
  const std::vector<std::string>& divergences() const { return divergences_; }

 private:
  // Nothing held: the walk refused a frame, and the file is not decoded.
  static bool SizesHoldAMarkedFrame(std::string_view bytes) {
    const std::optional<std::vector<PictureSize>> sizes = FormatOf(bytes)->sizes(bytes);
    return !sizes || std::ranges::any_of(*sizes, [](const PictureSize& size) {
      return size.width == kMarkedSide && size.height == kMarkedSide;
    });
  }

  void Diverged(const std::string& name, const std::string& what) {
    divergences_.push_back(name + ": " + what);
  }

  WholeFileReader reader_;
  std::size_t files_ = 0;
  std::vector<std::string> divergences_;
};

// Every insert at every place after the screen in every seed, and each of
// those files again with each of its frames marked in turn: 26,726 files. A
// file refused is one gdk-pixbuf fails on too (the test holds it): it ends
// before its trailer, or an extension's or a frame's sub-blocks, colour table
// or descriptor run past its end (gdk-pixbuf gives the part it read with an
// error; what the project promises of such a file is "damaged or cut short");
// it has no frame before its trailer; or gdk-pixbuf refuses a frame in it (no
// colour table, an LZW code size over 11, no pixels, or the marked size).
TEST(GifDifferential, EveryFileIsRefusedOrPrintsGdkPixbufsFirstFrameOfTheWholeFile) {
  DropPictureCache();
  std::vector<Insert> inserts = Extensions();
  for (Insert& insert : StrayBytesAndFrames()) inserts.push_back(std::move(insert));
  Differential differential;
  std::size_t printed = 0;
  for (const Seed& seed : Seeds()) {
    for (std::size_t at = 1; at <= seed.pieces.size(); ++at) {
      for (const Insert& insert : inserts) {
        Pieces pieces = seed.pieces;
        pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(at), insert.piece);
        const std::string name =
            std::string(seed.name) + ", " + insert.name + " at " + std::to_string(at);
        printed += differential.Check(name, Joined(pieces)) ? 1 : 0;
        for (std::size_t frame = 0; frame < pieces.size(); ++frame) {
          if (pieces[frame].frame)
            differential.Check(name + ", piece " + std::to_string(frame) + " marked",
                               Joined(pieces, frame));
        }
      }
    }
  }
  RecordProperty("files", static_cast<int>(differential.files()));
  RecordProperty("printed unmarked", static_cast<int>(printed));
  EXPECT_THAT(differential.divergences(), ::testing::IsEmpty())
      << differential.divergences().size() << " of " << differential.files() << " files";
}

}  // namespace
}  // namespace excel::testing
