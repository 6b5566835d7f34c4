#include "png_decoder.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "memory_shortage.h"
#include "picture_limits.h"

namespace excel {
namespace {

// libpng reports a fatal error by calling its error function, which must not
// return: it jumps back to the setjmp of the function running. Every function
// here that calls libpng arms the jump first
// (`if (setjmp(png_jmpbuf(png)) != 0) ...`) and holds only plain data in its
// frame, so that the jump skips no destructor; so do the functions libpng
// calls back.

// The most of a chunk's data libpng may hold whole: what it would take to
// keep or inflate a chunk. The chunks read here are far shorter (a palette
// is 768 bytes at most), every other chunk is passed over unread, and the
// image data is read in small pieces. Of a longer chunk libpng warns (a
// benign error), and reads on.
constexpr png_alloc_size_t kMostOfAChunkHeld = 64 * 1024;

// The most image data libpng may read after the last row while its zlib
// stream goes on: what is left of the stream (the end of its last block, an
// empty block or a few, its checksum). libpng inflates on from the last row to
// the stream's end (unless what it inflates first there gives nothing: then
// it stops at once), whatever the stream holds there, about a thousand bytes
// for every byte; past this, a PNG is refused as damaged, and libpng has
// inflated no more than what it held at the last row (8 KiB) and this: some
// 75 MB at the most. The chunks' frames are not counted, nor are the bytes
// after the stream's end, which libpng passes over unread (their checksum
// alone), in the last IDAT chunk or after it.
constexpr std::size_t kMostImageDataPastTheRows = 64 * 1024;

// What libpng's callbacks reach: the bytes it reads, its memory, and what its
// warnings said.
struct PngState {
  // The file, read from `at` on.
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
  std::size_t at = 0;
  // libpng's memory (zlib's included), every block of it taken here: how much
  // it holds, the most it held at once, whether a block was refused (by the
  // system, or, from the point where a test makes memory run short, by that).
  std::size_t held = 0;
  std::size_t mostHeld = 0;
  bool refusing = false;
  bool refused = false;
  // The header's size is over libpng's limits, which are the host's.
  bool overLimits = false;
  // The type of the critical chunk libpng does not know that it stopped at;
  // 0 for none.
  png_uint_32 unknownCriticalChunk = 0;
  // While the rows are read: the picture's height, whether libpng has met the
  // zlib stream's end, and the image data it read after the last row before
  // that end.
  bool readingRows = false;
  png_uint_32 height = 0;
  bool streamEnded = false;
  std::size_t imageDataPastTheRows = 0;
};

// Each block carries its size before it, for the count when it is let go of.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);
static_assert(kBlockHeader >= sizeof(std::size_t));

extern "C" png_voidp Allocate(png_structp png, png_alloc_size_t size) {
  auto* state = static_cast<PngState*>(png_get_mem_ptr(png));
  void* block = nullptr;
  if (!state->refusing && size <= SIZE_MAX - kBlockHeader) block = std::malloc(size + kBlockHeader);
  if (block == nullptr) {
    state->refused = true;
    return nullptr;
  }
  *static_cast<std::size_t*>(block) = size;
  state->held += size;
  state->mostHeld = std::max(state->mostHeld, state->held);
  return static_cast<unsigned char*>(block) + kBlockHeader;
}

extern "C" void Free(png_structp png, png_voidp block) {
  if (block == nullptr) return;
  auto* state = static_cast<PngState*>(png_get_mem_ptr(png));
  void* start = static_cast<unsigned char*>(block) - kBlockHeader;
  state->held -= *static_cast<const std::size_t*>(start);
  std::free(start);
}

// A fatal error of libpng; the one for a critical chunk it does not know
// notes which.
extern "C" void JumpOutOfLibpng(png_structp png, png_const_charp message) {
  if (std::strstr(message, "unhandled critical chunk") != nullptr)
    static_cast<PngState*>(png_get_error_ptr(png))->unknownCriticalChunk =
        png_get_io_chunk_type(png);
  png_longjmp(png, 1);
}

// Warnings are not shown, and libpng reads on past them (as gdk-pixbuf's
// loader did), but for the one that says the header's size is over the
// limits, which libpng gives before it refuses the header. The one that says
// the image data holds bytes after the zlib stream's end tells that the
// stream has ended: libpng inflates nothing more.
extern "C" void NoteWarning(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngState*>(png_get_error_ptr(png));
  if (std::strstr(message, "exceeds user limit") != nullptr) state->overLimits = true;
  if (std::strstr(message, "Extra compressed data") != nullptr) state->streamEnded = true;
}

// libpng counts the rows as it reads them, and moves its count past the last
// (to the height; for an interlaced picture, whose passes it counts, to the
// pass after the seventh) before it reads on to the end of the image data.
bool PastTheRows(png_structp png, const PngState& state) {
  return state.readingRows &&
         (png_get_current_pass_number(png) >= 7 || png_get_current_row_number(png) >= state.height);
}

// True when libpng reads a chunk's data (not its length and type, nor its
// checksum).
bool ReadingChunkData(png_structp png) {
  return (png_get_io_state(png) & PNG_IO_MASK_LOC) == PNG_IO_CHUNK_DATA;
}

// The bytes' end before libpng's is a file cut short, and a zlib stream that
// runs on past the rows is damaged: fatal errors.
extern "C" void ReadBytes(png_structp png, png_bytep data, std::size_t length) {
  auto* state = static_cast<PngState*>(png_get_io_ptr(png));
  if (length > state->size - state->at) png_error(png, "the file ends");
  if (PastTheRows(png, *state) && !state->streamEnded && ReadingChunkData(png)) {
    state->imageDataPastTheRows += length;
    if (state->imageDataPastTheRows > kMostImageDataPastTheRows)
      png_error(png, "image data past the rows");
  }
  std::memcpy(data, state->bytes + state->at, length);
  state->at += length;
}

// libpng's reader over a PNG in memory, made and destroyed as one object.
class PngReader {
 public:
  // A reader of `bytes`, which must outlive it. Making it can fail (no
  // memory): see made().
  explicit PngReader(std::string_view bytes) {
    state_.bytes = reinterpret_cast<const unsigned char*>(bytes.data());
    state_.size = bytes.size();
    runShortAt(MemoryShortage::PngSetUp);
    png_ = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &state_, &JumpOutOfLibpng, &NoteWarning,
                                    &state_, &Allocate, &Free);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
  }
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  bool made() const { return info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }
  std::size_t mostMemoryHeld() const { return state_.mostHeld; }

  // Marks the reading of the rows, which ends with libpng's reading of the
  // rest of the image data (the count of it starts at the last row).
  void readingRows(bool reading) {
    state_.readingRows = reading;
    state_.height = png_get_image_height(png_, info_);
  }

  // Where a test makes memory run short at `stage`, every block libpng asks
  // for from now on is refused, as the system refuses it.
  void runShortAt(MemoryShortage stage) {
    if (MemoryRunsShortAt(stage)) state_.refusing = true;
  }
  // After a jump: why libpng stopped.
  PngFailure stop() const {
    if (state_.refused) return PngFailure::OutOfMemory;
    if (state_.overLimits) return PngFailure::TooLarge;
    return notRead().empty() ? PngFailure::Damaged : PngFailure::NotRead;
  }
  // After a jump for a critical chunk libpng does not know: the kind of PNG,
  // in words; empty for any other jump.
  std::string notRead() const {
    const png_uint_32 type = state_.unknownCriticalChunk;
    if (type == 0) return {};
    const char letters[] = {static_cast<char>(type >> 24), static_cast<char>(type >> 16),
                            static_cast<char>(type >> 8), static_cast<char>(type)};
    return PngWithUnknownCriticalChunk(std::string_view(letters, sizeof letters));
  }

 private:
  PngState state_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// Sets libpng's input and limits, and reads the header (up to the image
// data); false on a fatal error.
bool ReadHeader(PngReader& reader) {
  png_structp png = reader.png();
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_read_fn(png, png_get_error_ptr(png), &ReadBytes);  // the state
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_set_chunk_malloc_max(png, kMostOfAChunkHeld);
  // No chunk kept (a text chunk's handler then skips it before inflating it),
  // and every chunk but IHDR, PLTE, tRNS, IDAT and IEND passed over unread.
  png_set_chunk_cache_max(png, 1);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, reader.info());
  return true;
}

// The transformations gdk-pixbuf's loader set (to 8-bit RGB or RGBA), then
// those that write cairo's pixel (native 32 bits: alpha, red, green, blue
// from the most significant byte), an opaque alpha added where there is none.
// Updating the information starts the reading of the image: libpng takes its
// buffers for the rows. False on a fatal error.
bool SetUpOutput(PngReader& reader) {
  png_structp png = reader.png();
  png_infop info = reader.info();
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  const int depth = png_get_bit_depth(png, info);
  const int colour = png_get_color_type(png, info);
  if ((colour == PNG_COLOR_TYPE_PALETTE && depth <= 8) ||
      (colour == PNG_COLOR_TYPE_GRAY && depth < 8) || png_get_valid(png, info, PNG_INFO_tRNS) ||
      depth < 8)
    png_set_expand(png);
  if (depth == 16) png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  } else {
    png_set_swap_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
  }
  reader.runShortAt(MemoryShortage::PngRows);
  png_read_update_info(png, info);
  return true;
}

// True when the transformed rows are cairo's: 4 bytes of 8 bits a pixel.
bool RowsAreCairos(const PngReader& reader) {
  png_structp png = reader.png();
  png_infop info = reader.info();
  return png_get_bit_depth(png, info) == 8 && png_get_channels(png, info) == 4 &&
         png_get_rowbytes(png, info) == std::size_t{4} * png_get_image_width(png, info);
}

// Decompresses the rows straight into the image's (`rows`, one a row; every
// pass of an interlaced one), then the rest of the image data, no more of it
// than kMostImageDataPastTheRows, then reads on to the end (IEND), passing over
// every chunk after the image data unread; false on a fatal error.
bool ReadRows(PngReader& reader, png_bytepp rows) {
  png_structp png = reader.png();
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  reader.readingRows(true);
  png_read_image(png, rows);
  reader.readingRows(false);
  png_read_end(png, reader.info());
  return true;
}

// The pixels premultiplied by their alpha, as cairo holds them, rounded as
// gdk-pixbuf's pixels were when they were copied.
void Premultiply(cairo_surface_t* image) {
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const int width = cairo_image_surface_get_width(image);
  for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];
      const std::uint32_t a = pixel >> 24;
      if (a == 255) continue;
      auto scale = [a](std::uint32_t channel) { return ((channel & 0xFF) * a + 127) / 255; };
      row[x] = a << 24 | scale(pixel >> 16) << 16 | scale(pixel >> 8) << 8 | scale(pixel);
    }
  }
}

PngFailure Decode(PngReader& reader, Surface& image) {
  if (!reader.made() || !ReadHeader(reader)) return reader.stop();
  const png_uint_32 width = png_get_image_width(reader.png(), reader.info());
  const png_uint_32 height = png_get_image_height(reader.png(), reader.info());
  if (!WithinPictureLimits(width, height)) return PngFailure::TooLarge;
  if (!SetUpOutput(reader)) return reader.stop();
  if (!RowsAreCairos(reader)) return PngFailure::Damaged;
  image = NewPictureImage(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
  const cairo_status_t status = cairo_surface_status(image.get());
  if (status != CAIRO_STATUS_SUCCESS)
    return status == CAIRO_STATUS_NO_MEMORY ? PngFailure::OutOfMemory : PngFailure::TooLarge;
  cairo_surface_flush(image.get());
  std::vector<unsigned char*> rows = ImageRows(image.get());
  if (!ReadRows(reader, rows.data())) return reader.stop();
  Premultiply(image.get());
  cairo_surface_mark_dirty(image.get());
  return PngFailure::None;
}

}  // namespace

std::string PngWithUnknownCriticalChunk(std::string_view type) {
  const bool letters = type.size() == 4 && std::ranges::all_of(type, [](char c) {
                         return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                       });
  const bool known = type == "IHDR" || type == "PLTE" || type == "IDAT" || type == "IEND";
  if (!letters || type.front() > 'Z' || known) return {};
  return "a PNG with the critical chunk " + std::string(type);
}

PngDecoding DecodePng(std::string_view bytes) {
  PngReader reader(bytes);
  PngDecoding decoding;
  decoding.failure = Decode(reader, decoding.surface);
  decoding.mostMemoryHeld = reader.mostMemoryHeld();
  if (decoding.failure == PngFailure::NotRead) decoding.notRead = reader.notRead();
  if (decoding.failure != PngFailure::None) decoding.surface.reset();
  return decoding;
}

}  // namespace excel
