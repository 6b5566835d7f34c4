// The font the machine's own fontconfig gives for sans-serif, which the font
// tests copy into a font folder of their own.
#pragma once

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <string>

namespace cli_test {

struct SystemFont {
  std::filesystem::path file;  // empty where fontconfig gives none
  std::string postscriptName;  // the name a PDF gives the font embedded
};

// fontconfig's configuration is released after, so that a leak checker sees
// it come back.
inline SystemFont SystemSansSerif() {
  FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  FcConfigSubstitute(nullptr, asked, FcMatchPattern);
  FcDefaultSubstitute(asked);
  FcResult result = FcResultNoMatch;
  FcPattern* matched = FcFontMatch(nullptr, asked, &result);
  SystemFont found;
  FcChar8* value = nullptr;
  if (matched != nullptr && FcPatternGetString(matched, FC_FILE, 0, &value) == FcResultMatch)
    found.file = reinterpret_cast<const char*>(value);
  if (matched != nullptr &&
      FcPatternGetString(matched, FC_POSTSCRIPT_NAME, 0, &value) == FcResultMatch)
    found.postscriptName = reinterpret_cast<const char*>(value);
  if (matched != nullptr) FcPatternDestroy(matched);
  FcPatternDestroy(asked);
  FcFini();
  return found;
}

}  // namespace cli_test
