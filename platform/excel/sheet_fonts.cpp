#include "sheet_fonts.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>

namespace excel {
namespace {

constexpr const char* kFamily = "sans-serif";

cairo_font_weight_t Weight(bool bold) {
  return bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL;
}

struct FaceRelease {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
using Face = std::unique_ptr<cairo_font_face_t, FaceRelease>;
struct ScaledFontRelease {
  void operator()(cairo_scaled_font_t* font) const { cairo_scaled_font_destroy(font); }
};
using ScaledFont = std::unique_ptr<cairo_scaled_font_t, ScaledFontRelease>;

// The faces held, normal and bold: cairo finds them again for every
// selection of the same font, each already resolved.
std::array<Face, 2> heldFaces;

// The face of `bold`, resolved by fontconfig: a scaled font of it makes cairo
// match it with a font, which the face keeps. Nothing without the memory.
Face ResolvedFace(bool bold) {
  Face face(cairo_toy_font_face_create(kFamily, CAIRO_FONT_SLANT_NORMAL, Weight(bold)));
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
      cairo_font_options_create(), &cairo_font_options_destroy);
  const ScaledFont font(cairo_scaled_font_create(face.get(), &identity, &identity, options.get()));
  if (cairo_scaled_font_status(font.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return face;
}

}  // namespace

void SelectSheetFont(cairo_t* cr, bool bold) {
  cairo_select_font_face(cr, kFamily, CAIRO_FONT_SLANT_NORMAL, Weight(bold));
}

bool PrepareSheetFonts() {
  if (FcInit() != FcTrue) return false;
  for (const bool bold : {false, true}) {
    Face& held = heldFaces[bold ? 1 : 0];
    if (held == nullptr) held = ResolvedFace(bold);
    if (held == nullptr) return false;
  }
  return true;
}

void ReleaseSheetFonts() {
  for (Face& face : heldFaces) face.reset();
}

}  // namespace excel
