// How loading the fonts a PDF is drawn in ended.
#pragma once

#include <string>

namespace excel {

struct FontLoad {
  // There was no memory for it.
  bool noMemory = false;
  // A font fontconfig gives for the sheet's text that cannot be read, for
  // another reason than memory (cut short, a file the user may not read, gone
  // since fontconfig's cache was made): its file, and why in the system's or
  // FreeType's words. Empty where the fonts loaded.
  std::string unreadableFile;
  std::string reason;

  static FontLoad NoMemory() { return {true, {}, {}}; }
};

}  // namespace excel
