// How much CPU time the host takes to read logos that carry much besides
// their first frame (the one printed): GIFs with skipped bytes or many frames,
// JPEGs with many segments or many scans (or a restart after every MCU, beside
// the same without restarts). Each is timed beside its first frame
// alone, the same logo without the extras, through the host's own reading;
// the goal is at most a second more. GIFs of one large frame of noise, as much
// image data as a file holds, and of clear codes alone (no pixel: refused as
// the walk counts them), ordinary JPEGs up to the largest size
// (libjpeg's progressive scripts, Huffman and arithmetic, and a photograph's
// JPEG of 36 megapixels, baseline and progressive), libjpeg's arithmetic
// script for CMYK over blocks that cost it most, and JPEGs of scans crafted
// to cost much decoding are timed by themselves; every JPEG's time is then
// given as a share of the costliest ordinary one's and of that costly script's
// in the same run: a JPEG's scans are read or refused in no more time than
// those take. A GIF is timed each way the host reads one (gif_readers.h): by
// the GIF module's reader from memory, and by gdk_pixbuf_new_from_file from a
// file in memory. Run it with no argument for every logo, or with part of a
// logo's name for those it names (several parts name several); a logo of 40
// megapixels takes seconds, and each is read once. PNGs are timed too: 1x1
// ones followed by chunks up to the limit (text chunks that each inflate to
// 7.9 MB, or empty ones, or image data past its row as large as a file holds,
// a zlib stream of some 20,000 MiB of zeros), beside the 1x1 PNG alone, and by
// themselves the largest (a gradient, in RGB and in 16-bit RGBA interlaced)
// and one of as much image data as a file holds.
//
// Then the whole `torvane calculate --design-code ASCE-LRFD --pdf` run is
// timed (the program's CPU time, its own and the system's) with a logo each:
// every ordinary JPEG, the costliest of which is the unit, libjpeg's costliest
// script over its costliest blocks (the ceiling, the most any JPEG's scans
// may take), and a PNG and a GIF of 6,324 x 6,324 random indexes into four
// saturated colours (the PNG of 2 bits a pixel, deflated at zlib's level 1 in
// one IDAT chunk: 10 MB; the GIF 11.9 MB), which print under an inch wide:
// each run's CPU time against the unit's and the ceiling's, and its PDF's size.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/pictures/gif_readers.h"
#include "platform/pictures/jpeg_scan_budget.h"
#include "platform/pictures/picture.h"
#include "progressive_jpeg.h"
#include "support/gif_lzw.h"
#include "support/jpeg_scans.h"
#include "support/libjpeg_picture.h"
#include "support/libpng_picture.h"
#include "support/pictures.h"

namespace {

std::string LittleEndian16(unsigned value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// The signature, a screen of `width` x `height` and a global table of 256 greys.
std::string GifScreen(unsigned width, unsigned height) {
  std::string screen = "GIF89a" + LittleEndian16(width) + LittleEndian16(height) + "\xF7";
  screen += std::string(2, '\0');
  for (int grey = 0; grey < 256; ++grey) screen += std::string(3, static_cast<char>(grey));
  return screen;
}

// A frame of this image data after its graphic control extension.
std::string GifFrame(unsigned width, unsigned height, const std::string& data) {
  return std::string("\x21\xF9\x04\x04\x0A\0\0\0", 8) + "\x2C" + std::string(4, '\0') +
         LittleEndian16(width) + LittleEndian16(height) + '\0' + data;
}

// A frame of these colour indexes.
std::string GifFrame(unsigned width, unsigned height, const std::vector<std::uint8_t>& indexes) {
  return GifFrame(width, height, test_support::GifImageData(indexes));
}

// A frame of one colour.
std::string GifFrame(unsigned width, unsigned height) {
  return GifFrame(width, height, std::vector<std::uint8_t>(std::size_t{width} * height, 200));
}

// A GIF of one frame of random greys: its image data is some 1.4 bytes a
// pixel, as large as LZW makes a frame, with the table cleared every few
// thousand codes.
std::string GifNoise(unsigned width, unsigned height) {
  std::vector<std::uint8_t> indexes(std::size_t{width} * height);
  std::mt19937 random(7);
  for (std::uint8_t& index : indexes) index = static_cast<std::uint8_t>(random() >> 24);
  return GifScreen(width, height) + GifFrame(width, height, indexes) + ';';
}

const std::string kLoop("\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0", 19);

// A comment extension of `bytes` bytes in all.
std::string GifComment(std::size_t bytes) {
  std::string comment = "\x21\xFE";
  while (bytes - comment.size() >= 257) comment += static_cast<char>(255) + std::string(255, 'c');
  const std::size_t last = bytes - comment.size() - 2;
  return comment + static_cast<char>(last) + std::string(last, 'c') + '\0';
}

// Bytes that begin no block, which the decoder passes over.
std::string Skipped(std::size_t bytes) {
  return std::string(bytes, 'x');
}

std::string Jpeg(J_COLOR_SPACE space, int components, std::vector<JSAMPLE> pixel) {
  return test_support::EncodeJpeg({space, components, std::move(pixel)}, 64, 64);
}

// The JPEG with `count` segments of 8 bytes with `marker` after its start.
std::string WithSegments(const std::string& jpeg, char marker, std::size_t count) {
  const std::string segment = std::string("\xFF") + marker + std::string("\0\x06", 2) + "abcd";
  std::string bytes = jpeg.substr(0, 2);
  bytes.reserve(jpeg.size() + count * segment.size());
  for (std::size_t i = 0; i < count; ++i) bytes += segment;
  return bytes + jpeg.substr(2);
}

constexpr std::size_t kLimit = excel::kMaxPictureFileBytes;

// A progressive JPEG of one colour all over (1 component: grey; 3: colour;
// 4: CMYK) with `extra` scans of end-of-band runs alone, and with none.
std::function<std::string()> ExtraScans(int components, JDIMENSION width, JDIMENSION height,
                                        std::size_t extra) {
  return [=] {
    const std::string jpeg = bench_support::ProgressiveJpeg(components, width, height, false);
    return test_support::WithEobScans(jpeg, width, height, extra);
  };
}

// The same, `bytes` bytes long at most, filled up with such scans.
std::function<std::string()> FilledWithScans(int components, JDIMENSION width, JDIMENSION height,
                                             std::size_t bytes) {
  return [=] {
    const std::string jpeg = bench_support::ProgressiveJpeg(components, width, height, false);
    const std::size_t base = test_support::WithEobScans(jpeg, width, height, 0).size();
    const std::size_t scan = test_support::WithEobScans(jpeg, width, height, 1).size() - base;
    return test_support::WithEobScans(jpeg, width, height, (bytes - base) / scan);
  };
}

// A progressive JPEG of a gradient, Huffman- or arithmetic-coded.
std::function<std::string()> Progressive(int components, JDIMENSION width, JDIMENSION height,
                                         bool arithmetic = false) {
  return
      [=] { return bench_support::ProgressiveJpeg(components, width, height, true, arithmetic); };
}

// libjpeg's progressive script for CMYK, arithmetic-coded, over blocks that
// each code to the end of every band (test_support::CostlyBlock).
std::string CostlyArithmeticProgressive(JDIMENSION width, JDIMENSION height) {
  return test_support::CodeCoefficients(width, height, JCS_CMYK, 4, true, true, {},
                                        test_support::CostlyBlock);
}

// A 1 x 1 JPEG of empty scans that each build eight tables, as many as the
// largest file holds.
std::string EmptyScansFilled() {
  const std::size_t base = test_support::EmptyScans(1).size();
  const std::size_t scan = test_support::EmptyScans(2).size() - base;
  return test_support::EmptyScans(1 + (kLimit - base) / scan);
}

// A PNG of a smooth gradient all over (as a photograph is, mostly): 8-bit
// samples, or 16-bit ones, with an alpha or without.
std::function<std::string()> PngGradient(png_uint_32 width, png_uint_32 height, int colourType,
                                         int depth, bool interlaced) {
  return [=] {
    test_support::PngLook look{colourType, depth, width, height, interlaced};
    const int samples = test_support::SamplesOf(colourType);
    const int bytes = depth / 8;
    std::vector<std::string> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
      std::string& row = rows[y];
      row.reserve(std::size_t{width} * samples * bytes);
      for (png_uint_32 x = 0; x < width; ++x) {
        for (int c = 0; c < samples; ++c) {
          const std::uint64_t along = c == 0 ? x : c == 1 ? y : c == 2 ? x + y : width - x;
          const std::uint64_t span = c == 2 ? width + height : c == 1 ? height : width;
          const auto value = static_cast<std::uint32_t>(along * (bytes == 2 ? 65535 : 255) / span);
          if (bytes == 2) row += static_cast<char>(value >> 8);
          row += static_cast<char>(value & 0xFF);
        }
      }
    }
    return test_support::EncodePng(look, std::move(rows));
  };
}

// A PNG of random RGB pixels, stored as it is: as much image data as a file
// within the limit holds.
std::function<std::string()> PngNoise(png_uint_32 width, png_uint_32 height) {
  return [=] {
    test_support::PngLook look{PNG_COLOR_TYPE_RGB, 8, width, height};
    std::mt19937 random(7);
    std::vector<std::string> rows(height, std::string(std::size_t{width} * 3, '\0'));
    for (std::string& row : rows)
      for (char& sample : row) sample = static_cast<char>(random() >> 24);
    return test_support::EncodePng(look, std::move(rows));
  };
}

// A 1x1 RGB PNG with `count` copies of `chunk` before its image data or after it.
std::function<std::string()> PngWithChunks(std::function<std::string()> chunk, std::size_t count,
                                           bool after) {
  return [=] {
    const std::string png = test_support::EncodePng({PNG_COLOR_TYPE_RGB, 8, 1, 1});
    const test_support::PngChunks parts = test_support::ChunksOf(png);
    std::string bytes = parts.signature;
    const std::string copy = chunk();
    bytes.reserve(png.size() + count * copy.size());
    for (const std::string& part : parts.chunks) {
      const bool imageData = test_support::TypeOf(part) == "IDAT";
      if (imageData && !after)
        for (std::size_t i = 0; i < count; ++i) bytes += copy;
      bytes += part;
      if (imageData && after)
        for (std::size_t i = 0; i < count; ++i) bytes += copy;
    }
    return bytes;
  };
}

// A text chunk whose few KB inflate to 7.9 MB: zTXt, or iTXt compressed.
std::function<std::string()> InflatingText(const char* type) {
  return [type] {
    const std::string packed = test_support::Deflated(std::string(7'900'000, '\0'));
    const std::string header = std::string(type) == "zTXt" ? std::string("Comment\0\0", 9)
                                                           : std::string("Comment\0\x01\0\0\0", 13);
    return test_support::PngChunk(type, header + packed);
  };
}

// A 1x1 PNG whose image data carries its row and then as many MiB of zeros
// past it as the largest file holds (each MiB deflated to about a thousand
// bytes).
std::string PngFilledPastItsRow() {
  const std::size_t base = test_support::PngWithZerosPastItsRow(0).size();
  const std::size_t mebibyte = test_support::PngWithZerosPastItsRow(1).size() - base;
  return test_support::PngWithZerosPastItsRow((kLimit - base) / mebibyte);
}

struct Logo {
  std::string name;
  std::function<std::string()> bytes;
  // The same logo without the extras; none for a logo of its first frame alone.
  std::function<std::string()> firstFrame;
  // A picture as libjpeg's own scripts, or a photograph, code it: the
  // JPEGs' times are also given against the costliest of these.
  bool ordinary = false;
  // libjpeg's costliest script over its costliest blocks, the most the scan
  // budget lets any JPEG's scans take: the JPEGs' times are given against it.
  bool costliestScript = false;
};

// A CMYK JPEG of 6,324 x 6,324 pixels (40 megapixels) whose scans hold no
// data, with a restart after every MCU (test_support::RestartScans),
// arithmetic-coded or Huffman, of `acScans` scans of one component after the
// first (none: as many as the scan budget lets in), beside the same without
// restarts.
Logo RestartScansLogo(const char* name, bool arithmetic, std::size_t acScans = 0) {
  constexpr std::uint16_t kSide = 6324;
  constexpr std::uint64_t kMcus = std::uint64_t{(kSide + 7) / 8} * ((kSide + 7) / 8);
  const excel::JpegScan dc{.components = 4,
                           .mcus = kMcus,
                           .blocks = 4 * kMcus,
                           .rows = (kSide + 7) / 8,
                           .bandEnd = 0,
                           .arithmetic = arithmetic,
                           .restartInterval = 1};
  excel::JpegScan ac = dc;
  ac.components = 1;
  ac.blocks = kMcus;
  ac.bandStart = ac.bandEnd = 63;
  if (acScans == 0) acScans = (excel::kMaxJpegScanWork - ScanWork(dc)) / ScanWork(ac);
  return {name, [=] { return test_support::RestartScans(kSide, acScans, true, arithmetic); },
          [=] { return test_support::RestartScans(kSide, acScans, false, arithmetic); }};
}

std::vector<Logo> Logos() {
  const std::string small = GifScreen(10, 10) + GifFrame(10, 10);
  auto smallAlone = [small] { return small + ';'; };
  auto filled = [small](std::size_t extra) { return kLimit - small.size() - 1 - extra; };
  const std::string rgb = Jpeg(JCS_RGB, 3, {200, 30, 30});
  auto onePixelPng = [] { return test_support::EncodePng({PNG_COLOR_TYPE_RGB, 8, 1, 1}); };
  const std::function<std::string()> zTXt = InflatingText("zTXt");
  const std::size_t zTXtBytes = zTXt().size();
  auto emptyChunk = [] { return test_support::PngChunk("prVt", ""); };
  const std::string cmyk = Jpeg(JCS_CMYK, 4, {0, 255, 255, 0});
  return {
      {"GIF 10x10, 4 MiB skipped after it", [small] { return small + Skipped(4 << 20) + ';'; },
       smallAlone},
      {"GIF 10x10, 20 MiB skipped after it",
       [small, filled] { return small + Skipped(filled(0)) + ';'; }, smallAlone},
      {"GIF 10x10, 20 MiB skipped before it",
       [filled] { return GifScreen(10, 10) + Skipped(filled(0)) + GifFrame(10, 10) + ';'; },
       smallAlone},
      {"GIF 10x10, 20 MiB comment before it",
       [filled] { return GifScreen(10, 10) + GifComment(filled(0)) + GifFrame(10, 10) + ';'; },
       smallAlone},
      {"GIF 80,000 frames of 1x1",
       [] {
         std::string gif = GifScreen(1, 1) + kLoop;
         const std::string frame = GifFrame(1, 1);
         for (int i = 0; i < 80'000; ++i) gif += frame;
         return gif + ';';
       },
       [] { return GifScreen(1, 1) + kLoop + GifFrame(1, 1) + ';'; }},
      {"GIF 700 frames of 6000x6000",
       [] {
         std::string gif = GifScreen(6000, 6000) + kLoop;
         const std::string frame = GifFrame(6000, 6000);
         for (int i = 0; i < 700; ++i) gif += frame;
         return gif + ';';
       },
       [] { return GifScreen(6000, 6000) + kLoop + GifFrame(6000, 6000) + ';'; }},
      {"GIF 2000x2000 of noise", [] { return GifNoise(2000, 2000); }, nullptr},
      {"GIF 6000x6000 of 18 M clear codes",
       [] {
         return GifScreen(6000, 6000) +
                GifFrame(6000, 6000, test_support::GifClearCodes(18'000'000)) + ';';
       },
       nullptr},
      {"GIF 4000x3800 of noise", [] { return GifNoise(4000, 3800); }, nullptr},
      {"PNG 1x1, 100 zTXt of 7.9 MB", PngWithChunks(zTXt, 100, false), onePixelPng},
      {"PNG 1x1, 1,000 zTXt of 7.9 MB", PngWithChunks(zTXt, 1000, false), onePixelPng},
      {"PNG 1x1, 20 MiB of zTXt of 7.9 MB", PngWithChunks(zTXt, (kLimit - 100) / zTXtBytes, false),
       onePixelPng},
      {"PNG 1x1, 1,000 zTXt after its image data", PngWithChunks(zTXt, 1000, true), onePixelPng},
      {"PNG 1x1, 1,000 compressed iTXt", PngWithChunks(InflatingText("iTXt"), 1000, false),
       onePixelPng},
      {"PNG 1x1, 20 MiB of empty chunks", PngWithChunks(emptyChunk, (kLimit - 100) / 12, false),
       onePixelPng},
      {"PNG 1x1, 20 MiB of image data past its row", PngFilledPastItsRow, onePixelPng},
      {"PNG 2560x2560 RGB of noise", PngNoise(2560, 2560), nullptr},
      {"PNG 6400x6250 RGB", PngGradient(6400, 6250, PNG_COLOR_TYPE_RGB, 8, false), nullptr},
      {"PNG 6400x6250 RGBA 16-bit, interlaced",
       PngGradient(6400, 6250, PNG_COLOR_TYPE_RGB_ALPHA, 16, true), nullptr},
      {"JPEG 64x64, 150,000 APP1", [rgb] { return WithSegments(rgb, '\xE1', 150'000); },
       [rgb] { return rgb; }},
      {"JPEG 64x64, 150,000 COM", [rgb] { return WithSegments(rgb, '\xFE', 150'000); },
       [rgb] { return rgb; }},
      {"JPEG 64x64, 20 MiB of APP1",
       [rgb] { return WithSegments(rgb, '\xE1', (kLimit - rgb.size()) / 8); },
       [rgb] { return rgb; }},
      {"CMYK JPEG 64x64, 150,000 APP1", [cmyk] { return WithSegments(cmyk, '\xE1', 150'000); },
       [cmyk] { return cmyk; }},
      {"JPEG 2000x2000 grey, 100 extra scans", ExtraScans(1, 2000, 2000, 100),
       ExtraScans(1, 2000, 2000, 0)},
      {"JPEG 2000x2000 grey, 1,000 extra scans", ExtraScans(1, 2000, 2000, 1000),
       ExtraScans(1, 2000, 2000, 0)},
      {"JPEG 2000x2000 grey, 10,000 extra scans", ExtraScans(1, 2000, 2000, 10'000),
       ExtraScans(1, 2000, 2000, 0)},
      {"JPEG 6000x6000 grey, 60 extra scans", ExtraScans(1, 6000, 6000, 60),
       ExtraScans(1, 6000, 6000, 0)},
      {"JPEG 8x4096 grey, 20,000 extra scans", ExtraScans(1, 8, 4096, 20'000),
       ExtraScans(1, 8, 4096, 0)},
      {"JPEG 1x1 colour, 20 MiB of extra scans", FilledWithScans(3, 1, 1, kLimit),
       ExtraScans(3, 1, 1, 0)},
      {"CMYK JPEG 8x8, 20 MiB of extra scans", FilledWithScans(4, 8, 8, kLimit),
       ExtraScans(4, 8, 8, 0)},
      {"JPEG 6000x6000 colour, progressive", Progressive(3, 6000, 6000), nullptr, true},
      {"JPEG 6400x6250 grey, progressive", Progressive(1, 6400, 6250), nullptr, true},
      {"JPEG 6400x6250 colour, progressive", Progressive(3, 6400, 6250), nullptr, true},
      {"CMYK JPEG 6400x6250, progressive", Progressive(4, 6400, 6250), nullptr, true},
      {"JPEG 6400x6250 grey, arith. progressive", Progressive(1, 6400, 6250, true), nullptr, true},
      {"JPEG 6400x6250 colour, arith. progressive", Progressive(3, 6400, 6250, true), nullptr,
       true},
      {"CMYK JPEG 6400x6250, arith. progressive", Progressive(4, 6400, 6250, true), nullptr, true},
      {"CMYK JPEG 6400x6250, arith. prog. costly",
       [] { return CostlyArithmeticProgressive(6400, 6250); }, nullptr, false, true},
      {"JPEG 6400x6250 colour, 9 extra scans", ExtraScans(3, 6400, 6250, 9),
       ExtraScans(3, 6400, 6250, 0)},
      {"CMYK JPEG 6400x6250, 18 arith. copies",
       [] { return test_support::ArithmeticScanCopies(6400, 6250, 18); }, nullptr},
      {"CMYK JPEG 1000x1000, 200 arith. copies",
       [] { return test_support::ArithmeticScanCopies(1000, 1000, 200); }, nullptr},
      RestartScansLogo("CMYK JPEG 6324x6324, 143 arith. restarts", true, 143),
      RestartScansLogo("CMYK JPEG 6324x6324, arith. restarts", true),
      RestartScansLogo("CMYK JPEG 6324x6324, restarts", false),
      {"JPEG 1x1, 20 MiB of empty scans", EmptyScansFilled,
       [] { return test_support::EmptyScans(2); }},
      {"JPEG 7360x4912 photo, baseline", [] { return bench_support::PhotoJpeg(7360, 4912, false); },
       nullptr, true},
      {"JPEG 7360x4912 photo, progressive",
       [] { return bench_support::PhotoJpeg(7360, 4912, true); }, nullptr, true},
  };
}

struct Reading {
  double seconds = 0;
  bool taken = false;
};

// The CPU time this process has taken, in seconds.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Reads the bytes as the host reads a logo, from no cache.
Reading Read(std::string bytes) {
  excel::DropPictureCache();
  const std::uint64_t decodes = excel::PictureDecodeCount();
  const double start = CpuSeconds();
  const bool taken = excel::DecodePicture(std::move(bytes)) != nullptr;
  const double elapsed = CpuSeconds() - start;
  if (excel::PictureDecodeCount() == decodes && taken) {
    std::fprintf(stderr, "the picture came from the cache, not the decoder\n");
    std::exit(1);
  }
  return {elapsed, taken};
}

struct Way {
  const char* name;
  std::optional<excel::GifReader> gif;  // the only way on; none for a logo of another format
};

constexpr excel::GifReader kGifReaders[] = {excel::GifReader::Module, excel::GifReader::MemoryFile};

// Times the logo (and its first frame alone) with only `way` on for GIFs;
// returns the logo's seconds.
double Time(const Logo& logo, const std::string& bytes, const Way& way) {
  for (const excel::GifReader reader : kGifReaders)
    excel::UseGifReader(reader, !way.gif || reader == *way.gif);
  const std::uint64_t reads = way.gif ? excel::GifReads(*way.gif) : 0;
  const std::optional<Reading> first =
      logo.firstFrame ? std::optional(Read(logo.firstFrame())) : std::nullopt;
  const Reading whole = Read(bytes);
  if (way.gif && whole.taken && excel::GifReads(*way.gif) == reads) {
    std::fprintf(stderr, "%s was not read the way it was to be\n", logo.name.c_str());
    std::exit(1);
  }
  std::printf("%-42s %-7s %10zu %9.3f", logo.name.c_str(), way.name, bytes.size(), whole.seconds);
  if (first)
    std::printf(" %12.3f %10.3f", first->seconds, whole.seconds - first->seconds);
  else
    std::printf(" %12s %10s", "-", "-");
  std::printf(" %s\n", whole.taken ? "read" : "refused");
  std::fflush(stdout);
  return whole.seconds;
}

struct JpegTime {
  const Logo* logo;
  double seconds;
};

// Each JPEG's or PNG's time as a share of the costliest ordinary JPEG's in
// this run, and of libjpeg's costliest script over its costliest blocks.
void PrintRatios(const std::vector<JpegTime>& times) {
  const JpegTime* costliest = nullptr;
  const JpegTime* script = nullptr;
  for (const JpegTime& time : times) {
    if (time.logo->ordinary && (costliest == nullptr || time.seconds > costliest->seconds))
      costliest = &time;
    if (time.logo->costliestScript) script = &time;
  }
  if (costliest == nullptr || script == nullptr) return;
  std::printf("\nJPEGs and PNGs against the costliest ordinary JPEG (%s, %.3f s of CPU)\n",
              costliest->logo->name.c_str(), costliest->seconds);
  std::printf("and libjpeg's costliest script over costly blocks (%.3f s):\n", script->seconds);
  for (const JpegTime& time : times)
    std::printf("%-42s %6.2f %6.2f\n", time.logo->name.c_str(), time.seconds / costliest->seconds,
                time.seconds / script->seconds);
}

// ---- the whole --pdf run ----

constexpr int kNoiseSide = 6324;  // 40 megapixels

// 6,324 x 6,324 random indexes into a table of four colours.
std::vector<std::uint8_t> NoiseIndexes() {
  std::vector<std::uint8_t> indexes(std::size_t{kNoiseSide} * kNoiseSide);
  std::mt19937 random(7);
  for (std::uint8_t& index : indexes) index = static_cast<std::uint8_t>(random() >> 30);
  return indexes;
}

// Red, green, blue and yellow, each as red, green and blue.
const std::string kSaturated("\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\0", 12);

// The noise as a palette PNG of 2 bits a pixel, deflated at zlib's level 1 in
// one IDAT chunk.
std::string PalettePngNoise() {
  const std::vector<std::uint8_t> indexes = NoiseIndexes();
  const std::size_t rowBytes = (kNoiseSide * 2 + 7) / 8;
  std::string rows(kNoiseSide * (1 + rowBytes), '\0');  // each row: no filter, then its pixels
  for (std::size_t y = 0; y < kNoiseSide; ++y)
    for (std::size_t x = 0; x < kNoiseSide; ++x)
      rows[y * (1 + rowBytes) + 1 + x / 4] |=
          static_cast<char>(indexes[y * kNoiseSide + x] << (6 - 2 * (x % 4)));
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
            reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()), 1);
  packed.resize(size);
  const std::string side = test_support::BigEndian32(kNoiseSide);
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         test_support::PngChunk("IHDR", side + side + std::string("\x02\x03\0\0\0", 5)) +
         test_support::PngChunk("PLTE", kSaturated) + test_support::PngChunk("IDAT", packed) +
         test_support::PngChunk("IEND", "");
}

// The same noise as a GIF of one frame, with a global table of the four colours.
std::string GifNoiseOfFourColours() {
  const std::string screen = "GIF89a" + LittleEndian16(kNoiseSide) + LittleEndian16(kNoiseSide) +
                             std::string("\x81\0\0", 3) + kSaturated;
  return screen + GifFrame(kNoiseSide, kNoiseSide, NoiseIndexes()) + ';';
}

struct PdfRun {
  std::string name;
  std::function<std::string()> bytes;
  const char* extension;
  bool ordinary = false;  // an ordinary JPEG: the costliest run of these is the unit
  bool ceiling = false;   // libjpeg's costliest script over its costliest blocks
};

std::vector<PdfRun> PdfRuns(const std::vector<Logo>& logos) {
  std::vector<PdfRun> runs;
  for (const Logo& logo : logos)
    if (logo.ordinary || logo.costliestScript)
      runs.push_back(
          {"--pdf " + logo.name, logo.bytes, ".jpg", logo.ordinary, logo.costliestScript});
  runs.push_back({"--pdf PNG 6324x6324 of 4-colour noise", PalettePngNoise, ".png"});
  runs.push_back({"--pdf GIF 6324x6324 of 4-colour noise", GifNoiseOfFourColours, ".gif"});
  return runs;
}

// A folder for the runs' files, under an unguessable name; removed with them.
class RunFolder {
 public:
  RunFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "bench-pdf-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    path_ = name;
  }
  ~RunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct RunCost {
  double seconds = 0;  // CPU, the program's own and the system's for it
  std::uintmax_t pdfBytes = 0;
};

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// Runs the front end's calculation with the PDF and this logo, its output
// thrown away; the bench stops where the run fails.
RunCost TimeRun(const std::filesystem::path& logo, const std::filesystem::path& folder) {
  const std::filesystem::path pdf = folder / "LC0.pdf";
  std::filesystem::remove(pdf);
  std::vector<std::string> arguments = {TORVANE_CLI_FILE, "calculate",      "--design-code",
                                        "ASCE-LRFD",      "--pdf",          "--logo",
                                        logo.string(),    "--workbook-dir", folder.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0 || !std::filesystem::exists(pdf)) {
    std::fprintf(stderr, "the run with %s failed (status %d)\n", logo.c_str(), status);
    std::exit(1);
  }
  return {Seconds(usage.ru_utime) + Seconds(usage.ru_stime), std::filesystem::file_size(pdf)};
}

struct TimedRun {
  const PdfRun* run;
  RunCost cost;
};

void PrintRunRatios(const std::vector<TimedRun>& timed) {
  const TimedRun* unit = nullptr;
  const TimedRun* ceiling = nullptr;
  for (const TimedRun& run : timed) {
    if (run.run->ordinary && (unit == nullptr || run.cost.seconds > unit->cost.seconds))
      unit = &run;
    if (run.run->ceiling) ceiling = &run;
  }
  if (unit == nullptr) return;
  std::printf("\nThe --pdf runs against the costliest with an ordinary JPEG (%s, %.3f s of CPU)",
              unit->run->name.c_str(), unit->cost.seconds);
  if (ceiling != nullptr) std::printf("\nand the ceiling's (%.3f s)", ceiling->cost.seconds);
  std::printf(":\n");
  for (const TimedRun& run : timed) {
    std::printf("%-48s %6.2f", run.run->name.c_str(), run.cost.seconds / unit->cost.seconds);
    if (ceiling != nullptr) std::printf(" %6.2f", run.cost.seconds / ceiling->cost.seconds);
    std::printf("\n");
  }
}

// Times each run whose name holds one of `only` (every run where it is empty).
void TimeRuns(const std::vector<Logo>& logos, const std::vector<std::string>& only) {
  const std::vector<PdfRun> runs = PdfRuns(logos);
  const RunFolder folder;
  std::vector<TimedRun> timed;
  bool headed = false;
  for (const PdfRun& run : runs) {
    auto named = [&run](const std::string& part) {
      return run.name.find(part) != std::string::npos;
    };
    if (!only.empty() && std::ranges::none_of(only, named)) continue;
    if (!headed) {
      std::printf("\n%-48s %10s %9s %10s\n", "torvane calculate ... --pdf --logo", "bytes",
                  "seconds", "PDF bytes");
      headed = true;
    }
    const std::string bytes = run.bytes();
    const std::filesystem::path logo = folder.path() / (std::string("logo") + run.extension);
    test_support::WriteBytes(logo, bytes);
    const RunCost cost = TimeRun(logo, folder.path());
    std::printf("%-48s %10zu %9.3f %10ju\n", run.name.c_str(), bytes.size(), cost.seconds,
                cost.pdfBytes);
    std::fflush(stdout);
    timed.push_back({&run, cost});
  }
  PrintRunRatios(timed);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> only(argv + std::min(argc, 1), argv + argc);
  std::printf("%-42s %-7s %10s %9s %12s %10s %s\n", "logo", "reader", "bytes", "seconds",
              "first frame", "difference", "result");
  const Way gifWays[] = {{"module", excel::GifReader::Module},
                         {"file", excel::GifReader::MemoryFile}};
  const std::vector<Logo> logos = Logos();
  std::vector<JpegTime> jpegTimes;
  for (const Logo& logo : logos) {
    auto named = [&logo](const std::string& part) {
      return logo.name.find(part) != std::string::npos;
    };
    if (!only.empty() && std::ranges::none_of(only, named)) continue;
    const std::string bytes = logo.bytes();
    if (!logo.name.starts_with("GIF")) {
      const double seconds = Time(logo, bytes, {"-", std::nullopt});
      jpegTimes.push_back({&logo, seconds});
      continue;
    }
    for (const Way& way : gifWays) Time(logo, bytes, way);
  }
  PrintRatios(jpegTimes);
  excel::DropPictureCache();
  TimeRuns(logos, only);
}
