// The pattern through which a page draws a picture.
//
// cairo records what a page draws from a surface pattern by a snapshot of the
// surface, and attaches that snapshot to the surface itself: the surface holds
// it for as long as it lives, long after the PDF is written and its surface
// let go of. Letting go of the surface then makes cairo copy all of its pixels
// into the snapshot first (cairo 1.16 takes them over without a copy only from
// an image whose pixels it allocated itself, as its PNG reader's), and cairo
// 1.16 crashes (SIGSEGV) when there is no memory for that copy: a 3000 x 2000
// PNG logo ended the front end so under `ulimit -v` 75 to 84 MB, after the
// PDF was written or had failed for want of memory. So no page draws a
// picture's decoded image from a surface pattern:
// - a JPEG that the PDF embeds as it is is drawn from an image of one pixel
//   that carries its bytes, whose snapshot costs nothing to copy;
// - any other picture is drawn from a raster source pattern, which hands cairo
//   the image only while cairo reads its pixels: cairo keeps no snapshot of it.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "picture_surface.h"
#include "platform/automation/types.h"

namespace excel {

struct PatternDeleter {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// The picture at its size in pixels, from (0, 0): a JPEG's bytes through its
// image of one pixel, stretched over that size (cairo takes them from a
// surface pattern only); any other picture's image through a raster source.
// The pattern, and every copy cairo makes of it, holds the image. (Exported
// for its tests.)
TORVANE_PLATFORM_API Pattern PicturePattern(const PictureImage& image);

// How many times this process's raster sources lent cairo a picture's image.
TORVANE_PLATFORM_API std::uint64_t PictureImageLendCount();

// cairo 1.16's PDF surface never lets go of its own copy of a raster source
// pattern (one a picture a PDF), nor so of the picture's image that the copy
// holds. While a scope lives, the copies of pictures' patterns that cairo makes
// on its thread are noted; when it ends, those that cairo left are let go of.
// It is to end once no surface that drew them lives (the PDF export's).
class TORVANE_PLATFORM_API PatternCopyScope {
 public:
  PatternCopyScope();
  ~PatternCopyScope();
  PatternCopyScope(const PatternCopyScope&) = delete;
  PatternCopyScope& operator=(const PatternCopyScope&) = delete;

  // Notes a copy cairo made; false when there is no memory to.
  static bool Note(cairo_pattern_t* copy);
  static void Forget(cairo_pattern_t* copy);
  // The copies noted and not yet let go of by cairo.
  std::size_t held() const { return held_.size(); }

 private:
  std::vector<cairo_pattern_t*> held_;
  PatternCopyScope* outer_;
};

}  // namespace excel
