#include "sheet_fonts.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "font_file.h"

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

struct PatternRelease {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

// The font fontconfig gives for the face of `bold`, asked as cairo asks it:
// its file and its face's index in it; nothing without the memory.
std::optional<std::pair<std::string, int>> MatchedFontFile(bool bold) {
  const Pattern asked(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, kFamily, FC_SLANT,
                                     FcTypeInteger, FC_SLANT_ROMAN, FC_WEIGHT, FcTypeInteger,
                                     bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM, nullptr));
  if (asked == nullptr || FcConfigSubstitute(nullptr, asked.get(), FcMatchPattern) != FcTrue)
    return std::nullopt;
  FcDefaultSubstitute(asked.get());
  FcResult result = FcResultNoMatch;
  const Pattern matched(FcFontMatch(nullptr, asked.get(), &result));
  FcChar8* file = nullptr;
  int index = 0;
  if (matched == nullptr || FcPatternGetString(matched.get(), FC_FILE, 0, &file) != FcResultMatch)
    return std::nullopt;
  FcPatternGetInteger(matched.get(), FC_INDEX, 0, &index);
  return std::pair{std::string(reinterpret_cast<const char*>(file)), index};
}

// Why the face of `bold` could not be resolved: cairo says only "no memory",
// also for a font file FreeType cannot open, so the file fontconfig gives is
// tried again.
FontLoad UnresolvedFace(bool bold) {
  const auto font = MatchedFontFile(bold);
  if (!font) return FontLoad::NoMemory();
  return TryFontFile(font->first.c_str(), font->second);
}

}  // namespace

void SelectSheetFont(cairo_t* cr, bool bold) {
  cairo_select_font_face(cr, kFamily, CAIRO_FONT_SLANT_NORMAL, Weight(bold));
}

FontLoad PrepareSheetFonts() {
  if (FcInit() != FcTrue) return FontLoad::NoMemory();
  for (const bool bold : {false, true}) {
    Face& held = heldFaces[bold ? 1 : 0];
    if (held == nullptr) held = ResolvedFace(bold);
    if (held == nullptr) return UnresolvedFace(bold);
  }
  return {};
}

void ReleaseSheetFonts() {
  for (Face& face : heldFaces) face.reset();
}

}  // namespace excel
