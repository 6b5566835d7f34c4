// The walk that cuts a GIF's decoder input (picture_format.cpp) read against
// gdk-pixbuf's decode of the whole file. Seed GIFs get one piece put in
// before, between or after their blocks: stray bytes, extensions of every
// label gdk-pixbuf tells apart with sub-blocks of many lengths, and frames,
// whole or damaged. Each file is either refused, or printed with the pixels
// of gdk-pixbuf's first frame of the whole file; and every frame gdk-pixbuf
// makes is among the sizes held to the limits. The pixels a first frame's
// LZW codes give, and where it lies on the screen, are read against the
// pixels gdk-pixbuf paints of it.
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

#include "platform/automation/dispatch_object.h"
#include "platform/automation/utf8.h"
#include "platform/pictures/picture.h"
#include "platform/pictures/picture_format.h"
#include "platform/pictures/picture_surface.h"
#include "support/cairo_pixels.h"
#include "support/gif_lzw.h"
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
  // A first frame and no error.
  bool decoded = false;
  // A first frame, with an error or without: a file cut short before its
  // trailer gives the frames read so far with an error.
  bool framed = false;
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
    whole.framed = pixbuf != nullptr;
    whole.decoded = whole.framed && error == nullptr;
    if (whole.framed) whole.pixels = PixelsOf(pixbuf.get());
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

// The host's reading of a picture: its content, or why it refused it.
struct HostReading {
  std::shared_ptr<const PictureContent> content;
  std::string refusal;  // the error's words after the path
};

HostReading ReadAsTheHost(const std::string& bytes) {
  DropPictureCache();
  try {
    return {LoadPictureBytes(u"x.gif", bytes).content, ""};
  } catch (const automation::DispatchFailure& failure) {
    const std::string words = automation::Narrow(failure.description);
    return {nullptr, words.substr(words.find("x.gif") + 5)};
  }
}

constexpr std::string_view kEndsEarly = " is a GIF whose first frame ends before its last pixel";
constexpr std::string_view kOutside = " is a GIF whose first frame lies outside its screen";

// How many of the pixels gdk-pixbuf left unpainted (transparent).
std::size_t Unpainted(const Pixels& pixels) {
  return static_cast<std::size_t>(std::ranges::count(pixels, 0u));
}

// Reads each file both ways and notes where they part: the file is refused,
// or printed with the pixels of gdk-pixbuf's first frame of the whole file
// (given with an error where the file is cut short after it). A file
// gdk-pixbuf decodes is refused only for a first frame that ends before its
// last pixel, where gdk-pixbuf leaves a pixel unpainted, or that lies outside
// the screen, where it paints none. Where
// gdk-pixbuf refused a frame for want of memory (one of the marked size, or
// one without pixels), the file is refused, and the walk either refused a
// frame too or held the marked size to the limits.
class Differential {
 public:
  // Whether the file printed.
  bool Check(const std::string& name, const std::string& bytes) {
    ++files_;
    const WholeFile whole = reader_.Read(bytes);
    const HostReading host = ReadAsTheHost(bytes);
    const auto& printed = host.content;
    if (printed && !whole.framed)
      Diverged(name, "printed, but gdk-pixbuf gives no frame of the whole file");
    if (printed && whole.framed && PixelsOf(printed->image->surface()) != whole.pixels)
      Diverged(name, "printed with other pixels than gdk-pixbuf's");
    if (!printed && whole.decoded) CheckRefusal(name, host.refusal, whole.pixels);
    if (whole.refusedAFrameForMemory && !SizesHoldAMarkedFrame(bytes))
      Diverged(name, "gdk-pixbuf makes a frame the limits never saw");
    return printed != nullptr;
  }

  std::size_t files() const { return files_; }
  std::size_t endingEarly() const { return endingEarly_; }
  std::size_t outside() const { return outside_; }
  const std::vector<std::string>& divergences() const { return divergences_; }

 private:
  // Nothing held: the walk refused a frame, and the file is not decoded.
  static bool SizesHoldAMarkedFrame(std::string_view bytes) {
    const std::optional<std::vector<PictureSize>> sizes = FormatOf(bytes)->sizes(bytes);
    return !sizes || std::ranges::any_of(*sizes, [](const PictureSize& size) {
      return size.width == kMarkedSide && size.height == kMarkedSide;
    });
  }

  // A file gdk-pixbuf decodes, refused: only by name, for what gdk-pixbuf
  // leaves unpainted.
  void CheckRefusal(const std::string& name, const std::string& refusal, const Pixels& pixels) {
    if (refusal == kEndsEarly && Unpainted(pixels) > 0)
      ++endingEarly_;
    else if (refusal == kOutside && Unpainted(pixels) == pixels.size())
      ++outside_;
    else if (refusal == kEndsEarly || refusal == kOutside)
      Diverged(name, "refused by name, but gdk-pixbuf paints otherwise:" + refusal);
    else
      Diverged(name, "refused, but gdk-pixbuf decodes the whole file");
  }

  void Diverged(const std::string& name, const std::string& what) {
    divergences_.push_back(name + ": " + what);
  }

  WholeFileReader reader_;
  std::size_t files_ = 0;
  std::size_t endingEarly_ = 0;
  std::size_t outside_ = 0;
  std::vector<std::string> divergences_;
};

// Every insert at every place after the screen in every seed, and each of
// those files again with each of its frames marked in turn: 26,726 files. A
// file refused is one gdk-pixbuf fails on too (the test holds it): it ends
// before its first frame is whole, an extension's or the frame's sub-blocks,
// colour table or descriptor running past its end (gdk-pixbuf gives the part
// it read with an error; what the project promises of such a file is
// "damaged or cut short"); it has no frame before its trailer; gdk-pixbuf
// refuses a frame in it (no colour table, an LZW code size over 11, no
// pixels, or the marked size); its first frame's codes end before its last
// pixel (the frames inserted with no end code, with data that ends unended,
// with code size 11 (their 3-bit codes read as 12-bit ones), and garbage
// read as a first frame); or that garbage lies outside the screen. One that
// ends after its first frame is whole prints the frame gdk-pixbuf gives with
// its error.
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
  RecordProperty("refused as ending early", static_cast<int>(differential.endingEarly()));
  RecordProperty("refused as outside the screen", static_cast<int>(differential.outside()));
  EXPECT_THAT(differential.divergences(), ::testing::IsEmpty())
      << differential.divergences().size() << " of " << differential.files() << " files";
}

// LZW codes, each of its width in bits, packed from the low bits of each byte
// up as a GIF's image data is.
struct Code {
  unsigned value;
  int width;
};

class CodePacker {
 public:
  void Add(Code code) {
    bits_ |= code.value << count_;
    for (count_ += code.width; count_ >= 8; count_ -= 8, bits_ >>= 8)
      data_ += static_cast<char>(bits_ & 0xFF);
  }
  void Add(std::initializer_list<Code> codes) {
    for (const Code code : codes) Add(code);
  }
  std::string Data() const { return count_ > 0 ? data_ + static_cast<char>(bits_) : data_; }

 private:
  std::string data_;
  std::uint32_t bits_ = 0;
  int count_ = 0;
};

// A global colour table of 256 greys.
std::string Greys() {
  std::string table;
  for (int grey = 0; grey < 256; ++grey) table += std::string(3, static_cast<char>(grey));
  return table;
}

// A GIF of one frame of `width` x `height` filling its screen, coloured from
// the global table of four colours (red, green, blue, white), with no graphic
// control extension (gdk-pixbuf paints no colour transparent): its LZW code
// size, then the data in sub-blocks of `subBlock` bytes.
std::string OneFrameGif(std::uint16_t width, std::uint16_t height, char codeSize,
                        const std::string& data, std::size_t subBlock = 255) {
  std::string blocks;
  for (std::size_t at = 0; at < data.size(); at += subBlock) {
    const std::string_view block = std::string_view(data).substr(at, subBlock);
    blocks += static_cast<char>(block.size());
    blocks += block;
  }
  return GifStart(width, height) + "\x2C" + std::string(4, '\0') +
         test_support::LittleEndian16(width) + test_support::LittleEndian16(height) + '\0' +
         codeSize + blocks + '\0' + ';';
}

// With code size 2: colours 0 to 3, the clear code 4, the end code 5, and the
// table's first free entry 6; codes start 3 bits wide.
constexpr unsigned kClear = 4;
constexpr unsigned kEnd = 5;

// 10 pixels of colour 0 in 4 codes: 0 gives one; 6, 7 and 8 each name the
// entry the code itself makes (the last code's pixels and its first again),
// and give 2, 3 and 4. The table reaches 8 entries as 7 is read, so 8 and the
// end code are 4 bits wide.
void AddTenPixels(CodePacker& codes) {
  codes.Add({{0, 3}, {6, 3}, {7, 3}, {8, 4}});
}

// 4,091 pixels of colours 0 and 1 in turn, then `more` codes of 4095 (its
// entry "1 0", 2 pixels): every code after the first makes an entry, and the
// 4,091st fills the table's 4,096. From then on no code makes one, so codes
// stay 12 bits wide and 4095 is held until a clear code.
std::string FullTableData(int more, bool end) {
  CodePacker codes;
  int width = 3;
  for (unsigned code = 1; code <= 4091; ++code) {
    codes.Add({(code - 1) % 2, width});
    const unsigned entries = code + 5;  // after this code: 6, then 1 more for each code
    if (entries == 1u << width && width < 12) ++width;
  }
  for (int i = 0; i < more; ++i) codes.Add({4095, 12});
  if (end) codes.Add({kEnd, 12});
  return codes.Data();
}

std::string TenPixels(bool end, std::initializer_list<Code> after = {}) {
  CodePacker codes;
  AddTenPixels(codes);
  if (end) codes.Add({kEnd, 4});
  codes.Add(after);
  return codes.Data();
}

// `count` pixels of colour `colour`, each after a clear code, then the end code.
std::string ClearedPixels(int count, unsigned colour) {
  CodePacker codes;
  for (int i = 0; i < count; ++i) codes.Add({{kClear, 3}, {colour, 3}});
  codes.Add({kEnd, 3});
  return codes.Data();
}

// `count` clear codes alone: no pixel.
std::string ClearCodes(int count) {
  CodePacker codes;
  for (int i = 0; i < count; ++i) codes.Add({kClear, 3});
  return codes.Data();
}

// 30,000 random greys coded by an encoder's LZW (test_support::GifImageData),
// its codes growing to 12 bits and the table cleared when full, for a frame
// of `width` x `height`.
std::string EncodedNoise(std::uint16_t width, std::uint16_t height) {
  std::vector<std::uint8_t> indexes(30'000);
  std::uint32_t state = 7;
  for (std::uint8_t& index : indexes) {
    state = state * 1103515245 + 12345;
    index = static_cast<std::uint8_t>(state >> 24);
  }
  const std::string data = test_support::GifImageData(indexes);
  return GifStart(width, height, Greys()) + "\x2C" + std::string(4, '\0') +
         test_support::LittleEndian16(width) + test_support::LittleEndian16(height) + '\0' + data +
         ';';
}

// The pixels of a GIF's screen, as its bytes 6 to 9 give its sides.
std::uint64_t ScreenPixels(std::string_view gif) {
  auto side = [gif](std::size_t at) {
    return std::uint64_t{static_cast<std::uint8_t>(gif[at])} |
           std::uint64_t{static_cast<std::uint8_t>(gif[at + 1])} << 8;
  };
  return side(6) * side(8);
}

// The GIF cut `bytes` bytes before its end (a trailer's byte: the GIF
// without its trailer).
std::string CutShort(const std::string& gif, std::size_t bytes) {
  return gif.substr(0, gif.size() - bytes);
}

// A one-frame GIF (OneFrameGif) with a screen of `width` x `height` and its
// frame at `left`, `top`: the screen's sides are its bytes 6 to 9, the
// frame's place the 4 bytes after the introducer, which follows the screen
// and its table of four colours.
std::string Placed(std::string gif, std::uint16_t width, std::uint16_t height, std::uint16_t left,
                   std::uint16_t top) {
  using test_support::LittleEndian16;
  constexpr std::size_t kFramePlace = 13 + 12 + 1;
  gif.replace(6, 4, LittleEndian16(width) + LittleEndian16(height));
  gif.replace(kFramePlace, 4, LittleEndian16(left) + LittleEndian16(top));
  return gif;
}

constexpr std::string_view kPrints;
constexpr std::string_view kCutShort = " is damaged or cut short";

// A first frame prints only where it is whole, lies on its screen and its
// codes give every one of its pixels, as gdk-pixbuf decodes them. gdk-pixbuf
// paints those its codes give and leaves the rest transparent with no error,
// and paints nothing of a frame outside the screen: such a GIF is refused by
// name. What follows a whole first frame is never decoded: a GIF cut short
// after it, or without its trailer, prints it (gdk-pixbuf paints it and gives
// an error); one cut inside it is refused. Each row's pixels given are
// counted by hand, and held against what gdk-pixbuf paints of the whole file
// (for frames of up to a megapixel: a larger one costs it most of a second
// and hundreds of megabytes).
TEST(GifFirstFrame, PrintsWhenWholeOnItsScreenWithEveryPixelAndIsRefusedOtherwise) {
  struct Row {
    const char* name;
    std::string bytes;
    std::size_t painted;  // by gdk-pixbuf, of the screen
    std::string_view refusal;
  };
  const std::string hundred = OneFrameGif(10, 10, '\x02', ClearedPixels(100, 2));
  // Its frame, from the introducer to the empty sub-block.
  const std::string frame = hundred.substr(13 + 12, hundred.size() - 13 - 12 - 1);
  const std::string square = OneFrameGif(20, 20, '\x02', ClearedPixels(400, 1));
  const Row rows[] = {
      {"100 x 100 of a clear code and the end code",
       OneFrameGif(100, 100, '\x02',
                   [] {
                     CodePacker codes;
                     codes.Add({{kClear, 3}, {kEnd, 3}});
                     return codes.Data();
                   }()),
       0, kEndsEarly},
      {"10 x 10 of 50 pixels", OneFrameGif(10, 10, '\x02', ClearedPixels(50, 2)), 50, kEndsEarly},
      {"10 x 10 of 100 pixels", hundred, 100, kPrints},
      {"6000 x 6000 of 100,000 clear codes", OneFrameGif(6000, 6000, '\x02', ClearCodes(100'000)),
       0, kEndsEarly},
      {"10 x 1 of codes naming the entry they make", OneFrameGif(10, 1, '\x02', TenPixels(true)),
       10, kPrints},
      {"11 x 1 of the same", OneFrameGif(11, 1, '\x02', TenPixels(true)), 10, kEndsEarly},
      {"10 x 1, no end code", OneFrameGif(10, 1, '\x02', TenPixels(false)), 10, kPrints},
      {"11 x 1, codes after the end code",
       OneFrameGif(11, 1, '\x02', TenPixels(true, {{0, 4}, {0, 4}})), 10, kEndsEarly},
      {"10 x 1, in sub-blocks of a byte", OneFrameGif(10, 1, '\x02', TenPixels(true), 1), 10,
       kPrints},
      {"4 x 1, a code beyond the table's next entry",
       OneFrameGif(4, 1, '\x02',
                   [] {
                     CodePacker codes;
                     codes.Add({{0, 3}, {7, 3}, {0, 3}, {0, 4}, {0, 4}, {kEnd, 4}});
                     return codes.Data();
                   }()),
       1, kEndsEarly},
      {"6091 x 1, a full table and 12-bit codes after it",
       OneFrameGif(6091, 1, '\x02', FullTableData(1000, true), 7), 6091, kPrints},
      {"6092 x 1 of the same", OneFrameGif(6092, 1, '\x02', FullTableData(1000, true), 7), 6091,
       kEndsEarly},
      {"8 x 1 of code size 0: 1-bit codes that never grow", OneFrameGif(8, 1, '\0', "\0"s), 8,
       kPrints},
      {"200 x 150 of an encoder's codes", EncodedNoise(200, 150), 30'000, kPrints},
      {"201 x 150 of the same", EncodedNoise(201, 150), 30'000, kEndsEarly},
      {"10 x 10, no trailer", CutShort(hundred, 1), 100, kPrints},
      {"10 x 10, a second frame cut short",
       CutShort(hundred, 1) + frame.substr(0, frame.size() / 2), 100, kPrints},
      {"10 x 10, cut before its data's empty sub-block", CutShort(hundred, 2), 100, kCutShort},
      {"20 x 20 at 100, 100 of a 40 x 40 screen", Placed(square, 40, 40, 100, 100), 0, kOutside},
      {"20 x 20 at 40, 0 of a 40 x 40 screen", Placed(square, 40, 40, 40, 0), 0, kOutside},
      {"20 x 20 at 0, 40 of a 40 x 40 screen", Placed(square, 40, 40, 0, 40), 0, kOutside},
      {"20 x 20 at 39, 39 of a 40 x 40 screen", Placed(square, 40, 40, 39, 39), 1, kPrints},
  };
  const WholeFileReader reader;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const HostReading host = ReadAsTheHost(row.bytes);
    EXPECT_EQ(host.content != nullptr, row.refusal.empty());
    EXPECT_EQ(host.refusal, row.refusal);
    if (ScreenPixels(row.bytes) > 1'000'000) continue;
    const WholeFile whole = reader.Read(row.bytes);
    ASSERT_TRUE(whole.framed);
    EXPECT_EQ(whole.pixels.size() - Unpainted(whole.pixels), row.painted);
    if (host.content) {
      EXPECT_EQ(PixelsOf(host.content->image->surface()), whole.pixels);
    }
  }
}

// gdk-pixbuf refuses a GIF whose screen has no pixels; the host names it.
TEST(GifScreen, OfNoPixelsIsRefusedByName) {
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 8}, std::pair{4, 0}}) {
    const std::string gif = GifStart(width, height) + GifImage({4, 8}) + ';';
    EXPECT_EQ(ReadAsTheHost(gif).refusal, " is a GIF whose screen is " + std::to_string(width) +
                                              " x " + std::to_string(height) +
                                              " pixels, which this host does not read");
    EXPECT_FALSE(WholeFileReader().Read(gif).decoded);
  }
}

}  // namespace
}  // namespace excel::testing
