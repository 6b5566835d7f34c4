// The PNG decoder (libpng, png_decoder.h) read against gdk-pixbuf's PNG
// loader, which read every PNG before it, handed the file in one write. Seed
// PNGs written by libpng, of every colour type and bit depth, with and
// without a transparency chunk, interlaced or not, get chunks put in before
// or after their image data (every ancillary chunk libpng knows, text chunks
// and private ones, whole or damaged), their image data split or damaged, or
// bytes after their end. Each file is printed with the loader's pixels, or
// refused where the loader refused it too. And PNGs whose text chunks each
// inflate to megabytes are read without inflating them.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/picture.h"
#include "platform/pictures/picture_format.h"
#include "platform/pictures/picture_surface.h"
#include "platform/pictures/png_decoder.h"
#include "support/cairo_pixels.h"
#include "support/libpng_picture.h"
#include "support/pictures.h"

namespace excel::testing {
namespace {

using namespace std::string_literals;

using test_support::ChunksOf;
using test_support::DataOf;
using test_support::Deflated;
using test_support::Pixels;
using test_support::PixelsOf;
using test_support::PngChunk;
using test_support::PngChunks;
using test_support::PngLook;
using test_support::TypeOf;

// What the host printed of a PNG before: the checks before decoding (the
// file reaches IEND, its header is within the limits), then gdk-pixbuf's
// loader, handed the whole file in one write, its pixels premultiplied as
// they were copied into cairo's image.
struct LoaderReading {
  bool printed = false;
  Pixels pixels;
};

std::uint32_t Premultiplied(const guchar* pixel, bool alpha) {
  const std::uint32_t a = alpha ? pixel[3] : 255;
  auto scale = [a](guchar channel) { return (channel * a + 127) / 255; };
  return a << 24 | scale(pixel[0]) << 16 | scale(pixel[1]) << 8 | scale(pixel[2]);
}

bool PassesTheChecks(std::string_view bytes) {
  const PictureFormat* format = FormatOf(bytes);
  if (format == nullptr) return false;
  const auto sizes = format->sizes(bytes);
  if (!sizes) return false;
  for (const PictureSize& size : *sizes)
    if (!WithinPictureLimits(size.width, size.height)) return false;
  return format->complete == nullptr || format->complete(bytes);
}

LoaderReading ReadWithTheLoader(std::string_view bytes) {
  LoaderReading reading;
  if (!PassesTheChecks(bytes)) return reading;
  const std::unique_ptr<GdkPixbufLoader, void (*)(void*)> loader(
      gdk_pixbuf_loader_new_with_type("png", nullptr), g_object_unref);
  GError* writing = nullptr;
  const bool written = gdk_pixbuf_loader_write(
      loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &writing);
  GError* closing = nullptr;
  const bool closed = gdk_pixbuf_loader_close(loader.get(), &closing);
  if (writing != nullptr) g_error_free(writing);
  if (closing != nullptr) g_error_free(closing);
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (!written || !closed || pixbuf == nullptr) return reading;
  reading.printed = true;
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
  for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y) {
    const guchar* row = data + y * gdk_pixbuf_get_rowstride(pixbuf);
    for (int x = 0; x < gdk_pixbuf_get_width(pixbuf); ++x)
      reading.pixels.push_back(Premultiplied(row + x * channels, alpha));
  }
  return reading;
}

// The seeds: every colour type at every bit depth it has, with a
// transparency chunk where it may have one and without, each interlaced and
// not; a palette of fewer entries than its depth indexes; and pictures one
// pixel wide or high, and larger ones, interlaced.
struct Seed {
  std::string name;
  PngLook look;
};

std::vector<Seed> Seeds() {
  struct Kind {
    const char* name;
    int colourType;
    std::vector<int> depths;
    bool transparency;
  };
  const Kind kinds[] = {
      {"grey", PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}, true},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}, false},
      {"RGB", PNG_COLOR_TYPE_RGB, {8, 16}, true},
      {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}, false},
      {"palette", PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}, true},
  };
  std::vector<Seed> seeds;
  for (const Kind& kind : kinds) {
    for (const int depth : kind.depths) {
      for (const bool transparency : {false, true}) {
        if (transparency && !kind.transparency) continue;
        for (const bool interlaced : {false, true}) {
          PngLook look{kind.colourType, depth};
          look.transparency = transparency;
          look.interlaced = interlaced;
          seeds.push_back({std::string(kind.name) + " " + std::to_string(depth) + "-bit" +
                               (transparency ? " with tRNS" : "") +
                               (interlaced ? " interlaced" : ""),
                           look});
        }
      }
    }
  }
  PngLook fewEntries{PNG_COLOR_TYPE_PALETTE, 8};
  fewEntries.paletteEntries = 5;
  fewEntries.transparency = true;
  seeds.push_back({"palette of 5 entries with tRNS", fewEntries});
  auto sized = [](int colourType, int depth, png_uint_32 width, png_uint_32 height,
                  bool interlaced) {
    PngLook look{colourType, depth, width, height, interlaced};
    return look;
  };
  seeds.push_back({"RGB 1x1", sized(PNG_COLOR_TYPE_RGB, 8, 1, 1, false)});
  seeds.push_back({"RGBA 1x1 interlaced", sized(PNG_COLOR_TYPE_RGB_ALPHA, 8, 1, 1, true)});
  seeds.push_back({"grey 1x20 interlaced", sized(PNG_COLOR_TYPE_GRAY, 4, 1, 20, true)});
  seeds.push_back({"RGBA 16-bit 20x1", sized(PNG_COLOR_TYPE_RGB_ALPHA, 16, 20, 1, false)});
  seeds.push_back(
      {"palette 2-bit 37x29 interlaced", sized(PNG_COLOR_TYPE_PALETTE, 2, 37, 29, true)});
  seeds.push_back({"RGBA 64x48 interlaced", sized(PNG_COLOR_TYPE_RGB_ALPHA, 8, 64, 48, true)});
  return seeds;
}

// A chunk with a checksum that does not match it.
std::string WithWrongChecksum(std::string chunk) {
  chunk.back() = static_cast<char>(chunk.back() ^ 0x5A);
  return chunk;
}

// A background colour, significant bits and histogram as the colour type has them.
std::string Background(const PngLook& look) {
  switch (look.colourType) {
    case PNG_COLOR_TYPE_PALETTE:
      return PngChunk("bKGD", "\x01"s);
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return PngChunk("bKGD", "\0\x01"s);
    default:
      return PngChunk("bKGD", "\0\x01\0\x02\0\x03"s);
  }
}

std::string SignificantBits(const PngLook& look) {
  const int samples =
      look.colourType == PNG_COLOR_TYPE_PALETTE ? 3 : test_support::SamplesOf(look.colourType);
  return PngChunk("sBIT", std::string(static_cast<std::size_t>(samples),
                                      static_cast<char>(look.bitDepth == 16 ? 12 : 3)));
}

const std::string kXmp =
    "<x:xmpmeta xmlns:x='adobe:ns:meta/'>" + std::string(300, 'x') + "</x:xmpmeta>";

// Ancillary chunks, each as the PNG format defines it or nearly (a few
// that libpng finds fault with, which it passes over with a warning).
std::vector<std::pair<std::string, std::function<std::string(const PngLook&)>>> Ancillaries() {
  return {
      {"tEXt", [](const PngLook&) { return PngChunk("tEXt", "Comment\0a logo"s); }},
      {"zTXt",
       [](const PngLook&) {
         return PngChunk("zTXt", "Comment\0\0"s + Deflated(std::string(2000, 't')));
       }},
      {"iTXt compressed",
       [](const PngLook&) {
         return PngChunk("iTXt", "XML:com.adobe.xmp\0\x01\0\0\0"s + Deflated(kXmp));
       }},
      {"iTXt",
       [](const PngLook&) { return PngChunk("iTXt", "XML:com.adobe.xmp\0\0\0\0\0"s + kXmp); }},
      {"gAMA", [](const PngLook&) { return PngChunk("gAMA", "\0\0\xB1\x8F"s); }},
      {"cHRM",
       [](const PngLook&) {
         return PngChunk("cHRM",
                         "\0\0\x7A\x26\0\0\x80\x84\0\0\xFA\0\0\0\x80\xE8"
                         "\0\0\x75\x30\0\0\xEA\x60\0\0\x3A\x98\0\0\x17\x6F"s);
       }},
      {"sRGB", [](const PngLook&) { return PngChunk("sRGB", "\0"s); }},
      {"iCCP of no profile",
       [](const PngLook&) {
         return PngChunk("iCCP", "icc\0\0"s + Deflated(std::string(600, '\x11')));
       }},
      {"pHYs", [](const PngLook&) { return PngChunk("pHYs", "\0\0\x0B\x13\0\0\x0B\x13\x01"s); }},
      {"bKGD", Background},
      {"tIME", [](const PngLook&) { return PngChunk("tIME", "\x07\xE8\x03\x0F\x0C\x22\x38"s); }},
      {"sBIT", SignificantBits},
      {"sPLT",
       [](const PngLook&) {
         return PngChunk("sPLT", "suggested\0\x08\x10\x20\x30\xFF\0\x01\x40\x50\x60\x80\0\x02"s);
       }},
      {"eXIf", [](const PngLook&) { return PngChunk("eXIf", "MM\0*\0\0\0\x08\0\0"s); }},
      {"hIST",
       [](const PngLook& look) {
         return PngChunk(
             "hIST",
             std::string(2 * static_cast<std::size_t>(test_support::PaletteEntries(look)), '\x01'));
       }},
      {"oFFs", [](const PngLook&) { return PngChunk("oFFs", "\0\0\0\x10\0\0\0\x20\0"s); }},
      {"sCAL",
       [](const PngLook&) {
         return PngChunk("sCAL",
                         "\x01"
                         "1.5\0"
                         "2.5"s);
       }},
      {"sTER", [](const PngLook&) { return PngChunk("sTER", "\0"s); }},
      {"acTL and fcTL (APNG)",
       [](const PngLook& look) {
         return PngChunk("acTL", "\0\0\0\x02\0\0\0\0"s) +
                PngChunk("fcTL", "\0\0\0\0"s + test_support::BigEndian32(look.width) +
                                     test_support::BigEndian32(look.height) + std::string(8, '\0') +
                                     "\0\x01\0\x0A\0\0"s);
       }},
      {"a private chunk", [](const PngLook&) { return PngChunk("prVt", std::string(100, 'p')); }},
      // Longer than libpng's default limit of a chunk; for the pictures of
      // one pixel only, to keep the test short.
      {"a private chunk of 9 MB",
       [](const PngLook& look) {
         return look.width * look.height == 1 ? PngChunk("prVt", std::string(9'000'000, 'p')) : ""s;
       }},
      {"tEXt with a wrong checksum",
       [](const PngLook&) { return WithWrongChecksum(PngChunk("tEXt", "Comment\0a logo"s)); }},
      {"zTXt of no zlib stream",
       [](const PngLook&) { return PngChunk("zTXt", "Comment\0\0no stream here"s); }},
      {"zTXt of another compression",
       [](const PngLook&) { return PngChunk("zTXt", "Comment\0\x01"s + Deflated("text")); }},
      {"tEXt without a keyword", [](const PngLook&) { return PngChunk("tEXt", "no keyword"s); }},
      {"gAMA of 0", [](const PngLook&) { return PngChunk("gAMA", "\0\0\0\0"s); }},
      {"bKGD too long", [](const PngLook&) { return PngChunk("bKGD", std::string(9, '\0')); }},
      {"tRNS too long", [](const PngLook&) { return PngChunk("tRNS", std::string(700, '\x40')); }},
      {"a suggested palette (PLTE)",
       [](const PngLook& look) {
         return look.colourType == PNG_COLOR_TYPE_PALETTE ? ""s
                                                          : PngChunk("PLTE", "\xFF\0\0\0\xFF\0"s);
       }},
      {"an unknown critical chunk", [](const PngLook&) { return PngChunk("CRIT", "data"s); }},
  };
}

// Where the image data begins and ends among the chunks.
std::size_t FirstImageData(const PngChunks& parts) {
  for (std::size_t i = 0; i < parts.chunks.size(); ++i)
    if (TypeOf(parts.chunks[i]) == "IDAT") return i;
  return parts.chunks.size();
}

std::size_t AfterImageData(const PngChunks& parts) {
  std::size_t after = FirstImageData(parts);
  while (after < parts.chunks.size() && TypeOf(parts.chunks[after]) == "IDAT") ++after;
  return after;
}

// The image data of all IDAT chunks, joined.
std::string ImageData(const PngChunks& parts) {
  std::string data;
  for (const std::string& chunk : parts.chunks)
    if (TypeOf(chunk) == "IDAT") data += DataOf(chunk);
  return data;
}

// The chunks with the image data given as IDAT chunks of `piece` bytes at most.
PngChunks WithImageData(PngChunks parts, std::string_view data, std::size_t piece) {
  const std::size_t first = FirstImageData(parts);
  parts.chunks.erase(parts.chunks.begin() + static_cast<std::ptrdiff_t>(first),
                     parts.chunks.begin() + static_cast<std::ptrdiff_t>(AfterImageData(parts)));
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < data.size(); at += piece)
    pieces.push_back(PngChunk("IDAT", data.substr(at, piece)));
  if (data.empty()) pieces.push_back(PngChunk("IDAT", ""));
  parts.chunks.insert(parts.chunks.begin() + static_cast<std::ptrdiff_t>(first), pieces.begin(),
                      pieces.end());
  return parts;
}

PngChunks Inserted(PngChunks parts, std::size_t at, const std::string& chunk) {
  if (!chunk.empty())
    parts.chunks.insert(parts.chunks.begin() + static_cast<std::ptrdiff_t>(at), chunk);
  return parts;
}

struct Variant {
  std::string name;
  std::string bytes;
};

// Every variant of a seed.
std::vector<Variant> Variants(const PngLook& look, const std::string& png) {
  const PngChunks parts = ChunksOf(png);
  const std::string data = ImageData(parts);
  std::vector<Variant> variants = {{"as written", png}};
  for (const auto& [name, make] : Ancillaries()) {
    const std::string chunk = make(look);
    variants.push_back({name + " before the image data",
                        test_support::Joined(Inserted(parts, FirstImageData(parts), chunk))});
    variants.push_back({name + " after the image data",
                        test_support::Joined(Inserted(parts, AfterImageData(parts), chunk))});
  }
  const std::string text = PngChunk("tEXt", "Comment\0between"s);
  const PngChunks split = WithImageData(parts, data, (data.size() + 1) / 2);
  variants.push_back({"a text chunk between two IDAT chunks",
                      test_support::Joined(Inserted(split, FirstImageData(split) + 1, text))});
  variants.push_back({"the image data in IDAT chunks of 1 byte",
                      test_support::Joined(WithImageData(parts, data, 1))});
  variants.push_back(
      {"an empty IDAT chunk after the image data",
       test_support::Joined(Inserted(parts, AfterImageData(parts), PngChunk("IDAT", "")))});
  variants.push_back({"an IDAT chunk of more data after the image data",
                      test_support::Joined(Inserted(parts, AfterImageData(parts),
                                                    PngChunk("IDAT", Deflated("more"))))});
  variants.push_back({"bytes after the zlib stream",
                      test_support::Joined(WithImageData(parts, data + "trailing", 1 << 20))});
  variants.push_back(
      {"200 KiB of zeros after the zlib stream, in its IDAT chunk",
       test_support::Joined(WithImageData(parts, data + std::string(200 * 1024, '\0'), 1 << 20))});
  variants.push_back(
      {"the zlib stream without its checksum",
       test_support::Joined(WithImageData(parts, data.substr(0, data.size() - 4), 1 << 20))});
  variants.push_back(
      {"the zlib stream cut in half",
       test_support::Joined(WithImageData(parts, data.substr(0, data.size() / 2), 1 << 20))});
  variants.push_back({"no image data", test_support::Joined(WithImageData(parts, "", 1 << 20))});
  variants.push_back({"an IDAT chunk with a wrong checksum", test_support::Joined([&] {
                        PngChunks wrong = parts;
                        std::string& chunk = wrong.chunks[FirstImageData(wrong)];
                        chunk = WithWrongChecksum(chunk);
                        return wrong;
                      }())});
  variants.push_back({"an IEND chunk with a wrong checksum", test_support::Joined([&] {
                        PngChunks wrong = parts;
                        wrong.chunks.back() = WithWrongChecksum(wrong.chunks.back());
                        return wrong;
                      }())});
  variants.push_back({"an IEND chunk with data", [&] {
                        PngChunks withData = parts;
                        withData.chunks.back() = PngChunk("IEND", "data"s);
                        return test_support::Joined(withData);
                      }()});
  variants.push_back({"bytes after IEND", png + "after the end"});
  variants.push_back({"a second IEND after IEND", png + PngChunk("IEND", "")});
  return variants;
}

// Reads each file both ways and notes where they part.
class Differential {
 public:
  void Check(const std::string& name, const std::string& bytes) {
    ++files_;
    const LoaderReading before = ReadWithTheLoader(bytes);
    const auto printed = DecodePicture(bytes);
    if (printed) ++printed_;
    if (printed && !before.printed) Diverged(name, "printed, but the loader refused it");
    if (!printed && before.printed) Diverged(name, "refused, but the loader printed it");
    if (printed && before.printed && PixelsOf(printed->image->surface()) != before.pixels)
      Diverged(name, "printed with other pixels than the loader's");
  }

  std::size_t files() const { return files_; }
  std::size_t printed() const { return printed_; }
  const std::vector<std::string>& divergences() const { return divergences_; }

 private:
  void Diverged(const std::string& name, const std::string& what) {
    divergences_.push_back(name + ": " + what);
  }

  std::size_t files_ = 0;
  std::size_t printed_ = 0;
  std::vector<std::string> divergences_;
};

TEST(PngDifferential, EveryFileIsPrintedWithTheLoadersPixelsOrRefusedAsTheLoaderRefusedIt) {
  DropPictureCache();
  Differential differential;
  for (const Seed& seed : Seeds()) {
    const std::string png = test_support::EncodePng(seed.look);
    ASSERT_FALSE(png.empty()) << seed.name;
    for (const Variant& variant : Variants(seed.look, png))
      differential.Check(seed.name + ", " + variant.name, variant.bytes);
  }
  RecordProperty("files", static_cast<int>(differential.files()));
  RecordProperty("printed", static_cast<int>(differential.printed()));
  EXPECT_THAT(differential.divergences(), ::testing::IsEmpty())
      << differential.divergences().size() << " of " << differential.files() << " files";
}

// A 1x1 RGB PNG with many text chunks, each a few KB that inflate to 7.9 MB
// (100 zTXt chunks are 771 KB, 1,000 are 7.7 MB, within
// the 20 MiB cap), before the image data or after it, or compressed iTXt
// chunks, or as much compressed ICC profile. The loader inflated every one and
// kept it, and copied each text as an option: 14 s and 788 MB for 100. The
// decoder passes them over unread: each file prints the picture's pixel, and
// libpng's memory (zlib's included) never comes near one chunk's inflated
// size, whichever the file.
TEST(PngDifferential, TextChunksThatInflateToMegabytesAreNeverInflated) {
  constexpr std::size_t kInflated = 7'900'000;
  const std::string packed = Deflated(std::string(kInflated, '\0'));
  const std::string zTXt = PngChunk("zTXt", "Comment\0\0"s + packed);
  const std::string iTXt = PngChunk("iTXt", "Comment\0\x01\0\0\0"s + packed);
  const std::string iCCP = PngChunk("iCCP", "icc\0\0"s + packed);
  auto times = [](const std::string& chunk, int count) {
    std::string chunks;
    for (int i = 0; i < count; ++i) chunks += chunk;
    return chunks;
  };
  const PngLook look{PNG_COLOR_TYPE_RGB, 8, 1, 1};
  const std::string seed = test_support::EncodePng(look);
  const PngChunks parts = ChunksOf(seed);
  const std::size_t before = FirstImageData(parts);
  const std::size_t after = AfterImageData(parts);
  struct Row {
    const char* name;
    std::string bytes;
  };
  const Row rows[] = {
      {"100 zTXt before the image data",
       test_support::Joined(Inserted(parts, before, times(zTXt, 100)))},
      {"1,000 zTXt before the image data",
       test_support::Joined(Inserted(parts, before, times(zTXt, 1000)))},
      {"100 zTXt after the image data",
       test_support::Joined(Inserted(parts, after, times(zTXt, 100)))},
      {"100 compressed iTXt", test_support::Joined(Inserted(parts, before, times(iTXt, 100)))},
      {"100 compressed iTXt after the image data",
       test_support::Joined(Inserted(parts, after, times(iTXt, 100)))},
      {"100 iCCP", test_support::Joined(Inserted(parts, before, times(iCCP, 100)))},
  };
  const PngDecoding plain = DecodePng(seed);
  ASSERT_EQ(plain.failure, PngFailure::None);
  // The measure is live: reading the plain PNG holds zlib's inflate state at
  // least, whose tables alone are 6,992 bytes (1,444 codes of 4 bytes, and 320
  // code lengths and 288 work entries of 2 bytes), else the comparisons below
  // would hold of a peak never recorded.
  ASSERT_GT(plain.mostMemoryHeld, std::size_t{6992});
  const Pixels pixel = PixelsOf(plain.surface.get());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_LE(row.bytes.size(), kMaxPictureFileBytes);
    const PngDecoding decoded = DecodePng(row.bytes);
    ASSERT_EQ(decoded.failure, PngFailure::None);
    EXPECT_EQ(PixelsOf(decoded.surface.get()), pixel);
    EXPECT_LT(decoded.mostMemoryHeld, std::size_t{256} * 1024);
    EXPECT_EQ(decoded.mostMemoryHeld, plain.mostMemoryHeld);
    DropPictureCache();
    EXPECT_NE(DecodePicture(row.bytes), nullptr);
  }
}

// zlib's stream of `data`, full-flushed (its bytes end on a block's end), but
// not ended.
std::string FlushedStream(std::string data) {
  z_stream stream{};
  deflateInit(&stream, 9);
  std::string out(compressBound(static_cast<uLong>(data.size())) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FULL_FLUSH);
  out.resize(out.size() - stream.avail_out);
  deflateEnd(&stream);
  return out;
}

// A stored block of `bytes` (65,535 at most), not the last.
std::string StoredBlock(std::string_view bytes) {
  const auto length = static_cast<std::uint16_t>(bytes.size());
  const auto complement = static_cast<std::uint16_t>(~length);
  return std::string{'\0', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                     static_cast<char>(complement & 0xFF), static_cast<char>(complement >> 8)} +
         std::string(bytes);
}

// A 1 x 1 RGB PNG (a pixel of red C0, green 40 and blue 20) whose zlib stream
// carries its row, flushed, then `stored` bytes in stored blocks (inflated
// byte for byte), then its end. The image data's first IDAT chunk ends `first`
// bytes into the stored blocks; the rest comes in IDAT chunks of 1 byte.
std::string PngWithStoredDataPastItsRow(std::size_t stored, std::size_t first) {
  const std::string row("\0\xC0\x40\x20", 4);
  const std::string head = FlushedStream(row);
  std::string stream = head;
  uLong checksum = adler32(1, reinterpret_cast<const Bytef*>(row.data()), 4);
  for (std::size_t left = stored; left > 0;) {
    const std::string bytes(std::min<std::size_t>(left, 0xFFFF), 'd');
    stream += StoredBlock(bytes);
    checksum = adler32(checksum, reinterpret_cast<const Bytef*>(bytes.data()),
                       static_cast<uInt>(bytes.size()));
    left -= bytes.size();
  }
  stream += std::string("\x01\0\0\xFF\xFF", 5) +  // the last block, stored and empty
            test_support::BigEndian32(static_cast<std::uint32_t>(checksum));
  PngChunks parts = WithImageData(ChunksOf(test_support::PngWithZerosPastItsRow(0)),
                                  stream.substr(head.size() + first), 1);
  return test_support::Joined(Inserted(parts, FirstImageData(parts),
                                       PngChunk("IDAT", stream.substr(0, head.size() + first))));
}

// libpng reads on past the last row to the end of the zlib stream, and would
// inflate whatever the stream holds there, about a thousand bytes for each
// byte of the file; but what follows the stream's end it passes over unread.
// A 1 x 1 PNG whose stream carries its row and then MiBs of zeros, as
// full-flushed segments of about a thousand bytes each, is read as far as 64
// KiB of that image data past its row: a MiB of zeros is read, and the pixel
// printed, but a hundred are refused before libpng reads them, interlaced or
// not. Bytes after the stream's end are not counted; nor are the frames of
// IDAT chunks of 1 byte, whose image data libpng inflates on, unless what it
// inflates first past the row gives nothing: then it stops at once.
TEST(PngDecoder, RefusesImageDataThatRunsOnPastTheRows) {
  using test_support::PngWithZerosPastItsRow;
  const std::string alone = PngWithZerosPastItsRow(0);
  const PngChunks parts = ChunksOf(alone);
  const std::string zerosAfterTheStream = test_support::Joined(
      WithImageData(parts, ImageData(parts) + std::string(200 * 1024, '\0'), 1 << 20));
  struct Row {
    const char* name;
    std::string png;
    PngFailure failure;
  };
  const Row rows[] = {
      {"the row alone", alone, PngFailure::None},
      {"the row alone, interlaced", PngWithZerosPastItsRow(0, true), PngFailure::None},
      {"a MiB of zeros past the row", PngWithZerosPastItsRow(1), PngFailure::None},
      {"100 MiB of zeros past the row", PngWithZerosPastItsRow(100), PngFailure::Damaged},
      {"100 MiB of zeros past the row, interlaced", PngWithZerosPastItsRow(100, true),
       PngFailure::Damaged},
      {"200 KiB of zeros after the stream's end, in its IDAT chunk", zerosAfterTheStream,
       PngFailure::None},
      {"48 KiB inflated past the row from IDAT chunks of 1 byte (624 KB)",
       PngWithStoredDataPastItsRow(48 * 1024, 6), PngFailure::None},
      {"80 KiB inflated past the row from IDAT chunks of 1 byte",
       PngWithStoredDataPastItsRow(80 * 1024, 6), PngFailure::Damaged},
      {"80 KiB past the row, whose first byte inflates nothing",
       PngWithStoredDataPastItsRow(80 * 1024, 0), PngFailure::None},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PngDecoding decoded = DecodePng(row.png);
    EXPECT_EQ(decoded.failure, row.failure);
    if (decoded.failure == PngFailure::None) {
      EXPECT_EQ(PixelsOf(decoded.surface.get()), Pixels{0xFFC04020});
    }
  }
}

// The decoder holds the header to the host's limits itself: libpng's limit
// of a side is the host's, and a picture within it but over 40 megapixels is
// refused before anything is decoded. (The checks before decoding refuse both
// first, picture_format.h.)
TEST(PngDecoder, RefusesAHeaderOverTheLimitsAsTooLarge) {
  const std::string data = PngChunk("IDAT", Deflated(std::string(100, '\0')));
  const std::string end = PngChunk("IEND", "");
  EXPECT_EQ(DecodePng(test_support::PngStart(kMaxPictureSide + 1, 1) + data + end).failure,
            PngFailure::TooLarge);
  EXPECT_EQ(DecodePng(test_support::PngStart(1, kMaxPictureSide + 1) + data + end).failure,
            PngFailure::TooLarge);
  EXPECT_EQ(DecodePng(test_support::PngStart(8000, 8000) + data + end).failure,
            PngFailure::TooLarge);
  EXPECT_EQ(DecodePng(test_support::PngStart(kMaxPictureSide, 1) + data + end).failure,
            PngFailure::Damaged);  // within the limits: its rows are missing
}

}  // namespace
}  // namespace excel::testing
