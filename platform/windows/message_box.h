// The message box: whoever drives the host answers it (a script of answers in
// tests, the terminal or a flag on the command line). Every box is recorded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win32.h"

namespace windows {

struct MessageBoxRecord {
  std::u16string prompt;
  std::u16string title;
  UINT style;
};

using MessageBoxDriver = std::function<int(const MessageBoxRecord&)>;

// Installs the driver; without one every box is answered with its first button.
TORVANE_PLATFORM_API void SetMessageBoxDriver(MessageBoxDriver driver);
TORVANE_PLATFORM_API const std::vector<MessageBoxRecord>& ShownMessageBoxes();
TORVANE_PLATFORM_API void ClearShownMessageBoxes();

}  // namespace windows
