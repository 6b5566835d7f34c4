#include "sheet_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fcfreetype.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>
#include <new>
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
struct PatternRelease {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

// The faces held, normal and bold, each ready to draw with.
std::array<Face, 2> heldFaces;

// True where cairo can draw with `face`: a scaled font of it makes cairo take
// from the face all it needs to, now.
bool Usable(cairo_font_face_t* face) {
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
      cairo_font_options_create(), &cairo_font_options_destroy);
  const ScaledFont font(cairo_scaled_font_create(face, &identity, &identity, options.get()));
  return cairo_scaled_font_status(font.get()) == CAIRO_STATUS_SUCCESS;
}

// What fontconfig gives for the face of `bold`, asked as cairo asks for a face
// by its family name: the pattern and its font's file (held by the pattern)
// and face index. `none` where it lists no font file at all.
struct Match {
  Pattern pattern;
  const char* file = nullptr;
  int index = 0;
  bool none = false;
};

// No font file: none listed at all where fontconfig found no match, else no
// memory for it.
Match NoFontFile(FcResult result) {
  Match match;
  match.none = result == FcResultNoMatch;
  return match;
}

Match MatchedFont(bool bold) {
  const Pattern asked(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, kFamily, FC_SLANT,
                                     FcTypeInteger, FC_SLANT_ROMAN, FC_WEIGHT, FcTypeInteger,
                                     bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM, nullptr));
  if (asked == nullptr || FcConfigSubstitute(nullptr, asked.get(), FcMatchPattern) != FcTrue)
    return {};
  FcDefaultSubstitute(asked.get());
  FcResult result = FcResultNoMatch;
  Match match{Pattern(FcFontMatch(nullptr, asked.get(), &result))};
  if (match.pattern == nullptr) return NoFontFile(result);
  FcChar8* file = nullptr;
  result = FcPatternGetString(match.pattern.get(), FC_FILE, 0, &file);
  if (result != FcResultMatch) return NoFontFile(result);
  match.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match.pattern.get(), FC_INDEX, 0, &match.index);
  return match;
}

// cairo's built-in font, which it draws with where fontconfig lists none: the
// face by family name, as cairo resolves it.
FontLoad BuiltInFace(bool bold, Face& face) {
  face.reset(cairo_toy_font_face_create(kFamily, CAIRO_FONT_SLANT_NORMAL, Weight(bold)));
  if (!Usable(face.get())) face.reset();
  return face != nullptr ? FontLoad{} : FontLoad::NoMemory();
}

const cairo_user_data_key_t kFontFileKey{};

// A face cairo draws with from the font file opened, the options of the
// pattern fontconfig matched applied; it owns the file from then on.
Face DrawingFace(FcPattern* matched, std::unique_ptr<FontFile> file) {
  if (FcPatternAddFTFace(matched, FC_FT_FACE, file->face()) != FcTrue) return nullptr;
  Face face(cairo_ft_font_face_create_for_pattern(matched));
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  const auto release = [](void* owned) {
    std::unique_ptr<FontFile>(static_cast<FontFile*>(owned));
  };
  if (cairo_font_face_set_user_data(face.get(), &kFontFileKey, file.get(), release) !=
      CAIRO_STATUS_SUCCESS)
    return nullptr;
  static_cast<void>(file.release());
  if (!Usable(face.get())) return nullptr;
  return face;
}

// Resolves the face of `bold` into `face`: fontconfig's match, whose file is
// looked at and opened, then drawn with as it was opened.
FontLoad ResolveFace(bool bold, Face& face) {
  Match match = MatchedFont(bold);
  if (match.none) return BuiltInFace(bold, face);
  if (match.file == nullptr) return FontLoad::NoMemory();
  OpenedFont opened = OpenFontFile(match.file, match.index);
  if (opened.file == nullptr) return opened.load;
  face = DrawingFace(match.pattern.get(), std::move(opened.file));
  return face != nullptr ? FontLoad{} : FontLoad::NoMemory();
}

}  // namespace

void SelectSheetFont(cairo_t* cr, bool bold) {
  if (cairo_font_face_t* held = heldFaces[bold ? 1 : 0].get())
    cairo_set_font_face(cr, held);
  else
    cairo_select_font_face(cr, kFamily, CAIRO_FONT_SLANT_NORMAL, Weight(bold));
}

FontLoad PrepareSheetFonts() try {
  if (FcInit() != FcTrue) return FontLoad::NoMemory();
  for (const bool bold : {false, true}) {
    Face& held = heldFaces[bold ? 1 : 0];
    if (held != nullptr) continue;
    const FontLoad resolved = ResolveFace(bold, held);
    if (held == nullptr) return resolved;
  }
  return {};
} catch (const std::bad_alloc&) {
  return FontLoad::NoMemory();
}

void ReleaseSheetFonts() {
  for (Face& face : heldFaces) face.reset();
}

}  // namespace excel
