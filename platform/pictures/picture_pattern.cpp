#include "picture_pattern.h"

#include <atomic>
#include <new>
#include <vector>

namespace excel {
namespace {

// The innermost scope on this thread; a pointer, so that the thread needs
// nothing (no destructor to register) to have it.
thread_local PatternCopyScope* innermost = nullptr;

std::atomic<std::uint64_t> lends{0};

cairo_surface_t* ImageOf(void* callbackData) {
  return static_cast<cairo_surface_t*>(callbackData);
}

extern "C" cairo_surface_t* LendImage(cairo_pattern_t*, void* image, cairo_surface_t*,
                                      const cairo_rectangle_int_t*) {
  lends.fetch_add(1, std::memory_order_relaxed);
  return cairo_surface_reference(ImageOf(image));
}

extern "C" void TakeBackImage(cairo_pattern_t*, void*, cairo_surface_t* image) {
  cairo_surface_destroy(image);
}

// A copy that cairo makes holds the image too. cairo drops a copy that fails.
extern "C" cairo_status_t HoldImageInCopy(cairo_pattern_t* copy, void* image,
                                          const cairo_pattern_t*) {
  if (!PatternCopyScope::Note(copy)) return CAIRO_STATUS_NO_MEMORY;
  cairo_surface_reference(ImageOf(image));
  return CAIRO_STATUS_SUCCESS;
}

extern "C" void LetGoOfImage(cairo_pattern_t* pattern, void* image) {
  PatternCopyScope::Forget(pattern);
  cairo_surface_destroy(ImageOf(image));
}

Pattern CarrierPattern(const PictureImage& image) {
  Pattern pattern(cairo_pattern_create_for_surface(image.jpegCarrier()));
  cairo_matrix_t toCarrier;
  cairo_matrix_init_scale(&toCarrier, 1.0 / cairo_image_surface_get_width(image.surface()),
                          1.0 / cairo_image_surface_get_height(image.surface()));
  cairo_pattern_set_matrix(pattern.get(), &toCarrier);
  return pattern;
}

// A pattern in cairo's error state for no memory is returned as it is: the
// drawing it is set on fails.
Pattern RasterPattern(cairo_surface_t* image) {
  Pattern pattern(cairo_pattern_create_raster_source(image, cairo_surface_get_content(image),
                                                     cairo_image_surface_get_width(image),
                                                     cairo_image_surface_get_height(image)));
  if (cairo_pattern_status(pattern.get()) != CAIRO_STATUS_SUCCESS) return pattern;
  cairo_raster_source_pattern_set_acquire(pattern.get(), &LendImage, &TakeBackImage);
  cairo_raster_source_pattern_set_copy(pattern.get(), &HoldImageInCopy);
  cairo_raster_source_pattern_set_finish(pattern.get(), &LetGoOfImage);
  cairo_surface_reference(image);
  return pattern;
}

}  // namespace

Pattern PicturePattern(const PictureImage& image) {
  return image.jpegCarrier() != nullptr ? CarrierPattern(image) : RasterPattern(image.surface());
}

std::uint64_t PictureImageLendCount() {
  return lends.load(std::memory_order_relaxed);
}

PatternCopyScope::PatternCopyScope() : outer_(innermost) {
  innermost = this;
}

// A copy that cairo made inside another of its objects has no reference count
// of its own (0) and goes with that object; one it allocated alone has its
// own, and cairo_pattern_destroy lets go of it.
PatternCopyScope::~PatternCopyScope() {
  innermost = outer_;
  for (cairo_pattern_t* copy : held_)
    if (cairo_pattern_get_reference_count(copy) > 0) cairo_pattern_destroy(copy);
}

bool PatternCopyScope::Note(cairo_pattern_t* copy) {
  if (innermost == nullptr) return true;
  try {
    innermost->held_.push_back(copy);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void PatternCopyScope::Forget(cairo_pattern_t* copy) {
  if (innermost != nullptr) std::erase(innermost->held_, copy);
}

}  // namespace excel
