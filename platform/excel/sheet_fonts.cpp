#include "sheet_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fcfreetype.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "font_file.h"
#include "platform/automation/memory_shortfalls.h"

namespace excel {
namespace {

constexpr const char* kFamily = "sans-serif";
// cairo's built-in font: a family so named is never looked for with fontconfig.
constexpr const char* kBuiltInFamily = "@cairo:";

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

// Whether cairo can draw with `face`, its error where not: a scaled font of
// it makes cairo take from the face all it needs to, now.
cairo_status_t DrawingStatus(cairo_font_face_t* face) {
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
      cairo_font_options_create(), &cairo_font_options_destroy);
  const ScaledFont font(cairo_scaled_font_create(face, &identity, &identity, options.get()));
  return cairo_scaled_font_status(font.get());
}

// What fontconfig gives for the face of `bold`, asked as cairo asks for a face
// by its family name: the pattern and its font's file (held by the pattern)
// and face index. No file where it gives none: it matched no font, or a rule
// of its configuration took the file from the match.
struct Match {
  bool noMemory = false;
  Pattern pattern;
  const char* file = nullptr;
  int index = 0;
};

// fontconfig matches no font where it lists none; a match it could not make
// for another reason is a lack of memory.
Match NoMatch(FcResult result) {
  Match match;
  match.noMemory = result != FcResultNoMatch;
  return match;
}

Match MatchedFont(bool bold) {
  const Pattern asked(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, kFamily, FC_SLANT,
                                     FcTypeInteger, FC_SLANT_ROMAN, FC_WEIGHT, FcTypeInteger,
                                     bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM, nullptr));
  // A pattern substituted in part, for want of memory, is matched no further.
  const std::uint64_t shortfalls = automation::MemoryShortfalls();
  if (asked == nullptr || FcConfigSubstitute(nullptr, asked.get(), FcMatchPattern) != FcTrue)
    return NoMatch(FcResultOutOfMemory);
  FcDefaultSubstitute(asked.get());
  if (automation::MemoryShortfalls() != shortfalls) return NoMatch(FcResultOutOfMemory);
  FcResult result = FcResultNoMatch;
  Match match{false, Pattern(FcFontMatch(nullptr, asked.get(), &result))};
  if (match.pattern == nullptr) return NoMatch(result);
  // A match names no font file where it holds no file as a string (a rule of
  // fontconfig's configuration may have deleted it); asking takes no memory.
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.pattern.get(), FC_FILE, 0, &file) == FcResultMatch)
    match.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match.pattern.get(), FC_INDEX, 0, &match.index);
  return match;
}

// cairo's built-in font, for where fontconfig gives no font file: cairo's
// face by family name finds no file there either, and where fontconfig
// matched a font without one, it cannot draw at all.
FontLoad BuiltInFace(bool bold, Face& face) {
  face.reset(cairo_toy_font_face_create(kBuiltInFamily, CAIRO_FONT_SLANT_NORMAL, Weight(bold)));
  if (DrawingStatus(face.get()) == CAIRO_STATUS_SUCCESS) return {};
  face.reset();
  return FontLoad::NoMemory();
}

// Why cairo cannot draw with the face of `file`: no memory where that is
// cairo's reason, else cairo's own words.
FontLoad CairoRefusal(cairo_status_t status, const std::string& file) {
  if (status == CAIRO_STATUS_NO_MEMORY) return FontLoad::NoMemory();
  return FontLoad::Unreadable(file, std::string("cairo: ") + cairo_status_to_string(status));
}

const cairo_user_data_key_t kFontFileKey{};

// A face cairo draws with from the font file opened, the options of the
// pattern fontconfig matched applied, put in `face`; it owns the file from
// then on.
FontLoad DrawingFace(FcPattern* matched, std::unique_ptr<FontFile> file, const std::string& path,
                     Face& face) {
  if (FcPatternAddFTFace(matched, FC_FT_FACE, file->face()) != FcTrue) return FontLoad::NoMemory();
  Face made(cairo_ft_font_face_create_for_pattern(matched));
  if (const cairo_status_t status = cairo_font_face_status(made.get());
      status != CAIRO_STATUS_SUCCESS)
    return CairoRefusal(status, path);
  const auto release = [](void* owned) {
    std::unique_ptr<FontFile>(static_cast<FontFile*>(owned));
  };
  if (cairo_font_face_set_user_data(made.get(), &kFontFileKey, file.get(), release) !=
      CAIRO_STATUS_SUCCESS)
    return FontLoad::NoMemory();
  static_cast<void>(file.release());
  if (const cairo_status_t status = DrawingStatus(made.get()); status != CAIRO_STATUS_SUCCESS)
    return CairoRefusal(status, path);
  face = std::move(made);
  return {};
}

// Resolves the face of `bold` into `face`: fontconfig's match, whose file is
// looked at and opened, then drawn with as it was opened. A negative index
// would have FreeType open a face that only tells how many faces the file
// has, which cairo cannot draw with: it is refused before FreeType sees it.
FontLoad ResolveFace(bool bold, Face& face) {
  Match match = MatchedFont(bold);
  if (match.noMemory) return FontLoad::NoMemory();
  if (match.file == nullptr) return BuiltInFace(bold, face);
  const std::string path = match.file;
  if (match.index < 0)
    return FontLoad::Unreadable(path, "fontconfig gives face index " + std::to_string(match.index) +
                                          ", which names no face of the file");
  OpenedFont opened = OpenFontFile(path.c_str(), match.index);
  if (opened.file == nullptr) return opened.load;
  return DrawingFace(match.pattern.get(), std::move(opened.file), path, face);
}

// True for a face of cairo's built-in font, the one face held that is no
// font file's.
bool IsBuiltIn(cairo_font_face_t* face) {
  return cairo_font_face_get_type(face) == CAIRO_FONT_TYPE_TOY;
}

}  // namespace

void SelectSheetFont(cairo_t* cr, bool bold) {
  if (cairo_font_face_t* held = heldFaces[bold ? 1 : 0].get())
    cairo_set_font_face(cr, held);
  else
    cairo_select_font_face(cr, kFamily, CAIRO_FONT_SLANT_NORMAL, Weight(bold));
}

FontLoad PrepareSheetFonts() try {
  // fontconfig goes on from a configuration it read only in part where one
  // of its allocations failed, and may crash on it later: it is asked
  // nothing more once memory ran short.
  const std::uint64_t shortfalls = automation::MemoryShortfalls();
  if (FcInit() != FcTrue || automation::MemoryShortfalls() != shortfalls)
    return FontLoad::NoMemory();
  FontLoad prepared;
  for (const bool bold : {false, true}) {
    Face& held = heldFaces[bold ? 1 : 0];
    if (held == nullptr) {
      const FontLoad resolved = ResolveFace(bold, held);
      if (held == nullptr) return resolved;
    }
    prepared.builtInFont = prepared.builtInFont || IsBuiltIn(held.get());
  }
  return prepared;
} catch (const std::bad_alloc&) {
  return FontLoad::NoMemory();
}

void ReleaseSheetFonts() {
  for (Face& face : heldFaces) face.reset();
}

}  // namespace excel
