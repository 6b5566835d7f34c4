// How loading the fonts a PDF is drawn in ended.
#pragma once

#include <string>
#include <utility>

namespace excel {

struct FontLoad {
  // There was no memory for it.
  bool noMemory = false;
  // A font fontconfig gives for the sheet's text that cannot be read, for
  // another reason than memory (cut short, a file the user may not read, gone
  // since fontconfig's cache was made, a face index that names no face, a
  // face cairo cannot draw with): its file, and why in the system's,
  // fontconfig's, FreeType's or cairo's words. Empty where the fonts loaded.
  std::string unreadableFile;
  std::string reason;
  // fontconfig gives no font file for the sheet's text (it matched no font,
  // or a match without a file): the text is drawn in cairo's built-in font.
  bool builtInFont = false;

  static FontLoad NoMemory() { return {true, {}, {}, false}; }
  static FontLoad Unreadable(std::string file, std::string reason) {
    return {false, std::move(file), std::move(reason), false};
  }
};

}  // namespace excel
