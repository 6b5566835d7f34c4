// The display that GetDC, GetDeviceCaps, MonitorFromWindow and GetMonitorInfoW
// report: a configurable set of monitors, for tests and the command line.
#pragma once

#include <vector>

#include "win32.h"

namespace windows {

struct Monitor {
  RECT area;
  RECT workArea;
};

struct DisplayConfiguration {
  std::vector<Monitor> monitors{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}};
  int dotsPerInchX = 96;
  int dotsPerInchY = 96;
  bool deviceContextAvailable = true;
  // Where the host's window lies; MonitorFromWindow picks the monitor that
  // holds its centre, or the nearest one.
  RECT hostWindow{0, 0, 1920, 1040};
};

TORVANE_PLATFORM_API void ConfigureDisplay(const DisplayConfiguration& configuration);
TORVANE_PLATFORM_API const DisplayConfiguration& CurrentDisplay();
// How many device contexts are taken and not yet released.
TORVANE_PLATFORM_API int OpenDeviceContexts();

}  // namespace windows
