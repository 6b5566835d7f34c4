/*
 * Implements GetDC, ReleaseDC, GetDeviceCaps, MonitorFromWindow and GetMonitorInfoW over one
 * process-wide configuration, which ConfigureDisplay replaces and CurrentDisplay reads. Monitor
 * handles are index + 1 into the configured list, so 0 is never a valid handle. A count of device
 * contexts handed out and not yet released can be read through OpenDeviceContexts.
 */
#include "display.h"

#include <cstdint>
#include <limits>

namespace {

windows::DisplayConfiguration& Display() {
  static windows::DisplayConfiguration display;
  return display;
}

// Rises with each GetDC that succeeds and falls with each matching ReleaseDC, and never goes below
// zero.
int openDeviceContexts = 0;

// Handles are small non-null numbers: monitor k is k + 1, the screen's DC is 0x5DC.
HDC ScreenDeviceContext() {
  return reinterpret_cast<HDC>(std::uintptr_t{0x5DC});
}

// Right and bottom edges are exclusive. With left 0 and right 100, x = 100 is 1 away and x = -5 is
// 5 away.
std::int64_t DistanceSquared(const RECT& area, std::int64_t x, std::int64_t y) {
  const std::int64_t dx =
      x < area.left ? area.left - x : (x >= area.right ? x - area.right + 1 : 0);
  const std::int64_t dy =
      y < area.top ? area.top - y : (y >= area.bottom ? y - area.bottom + 1 : 0);
  return dx * dx + dy * dy;
}

}  // namespace

namespace windows {

void ConfigureDisplay(const DisplayConfiguration& configuration) {
  Display() = configuration;
}
const DisplayConfiguration& CurrentDisplay() {
  return Display();
}
int OpenDeviceContexts() {
  return openDeviceContexts;
}

}  // namespace windows

extern "C" {

HDC WINAPI GetDC(HWND) {
  if (!Display().deviceContextAvailable) return nullptr;
  ++openDeviceContexts;
  return ScreenDeviceContext();
}

int WINAPI ReleaseDC(HWND, HDC deviceContext) {
  // Only the screen's DC is released, and only while one is open. Any other call returns 0 and
  // leaves the count alone.
  if (deviceContext != ScreenDeviceContext() || openDeviceContexts == 0) return 0;
  --openDeviceContexts;
  return 1;
}

int WINAPI GetDeviceCaps(HDC deviceContext, int index) {
  if (deviceContext != ScreenDeviceContext()) return 0;
  if (index == LOGPIXELSX) return Display().dotsPerInchX;
  if (index == LOGPIXELSY) return Display().dotsPerInchY;
  return 0;
}

HMONITOR WINAPI MonitorFromWindow(HWND, DWORD flags) {
  const auto& monitors = Display().monitors;
  if (monitors.empty()) return nullptr;
  const RECT& window = Display().hostWindow;
  // The window's centre, summed in 64 bits so that two large int edges cannot overflow.
  const std::int64_t x = (std::int64_t{window.left} + window.right) / 2;
  const std::int64_t y = (std::int64_t{window.top} + window.bottom) / 2;
  std::size_t nearest = 0;
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const std::int64_t distance = DistanceSquared(monitors[i].area, x, y);
    // Strict less-than keeps the first monitor when two are equally near.
    if (distance < best) best = distance, nearest = i;
  }
  // A distance of 0 means the centre lies on that monitor. Otherwise the flags choose null or the
  // first monitor, and with any other flag the nearest monitor is kept.
  if (best != 0 && flags == MONITOR_DEFAULTTONULL) return nullptr;
  if (best != 0 && flags == MONITOR_DEFAULTTOPRIMARY) nearest = 0;
  return reinterpret_cast<HMONITOR>(std::uintptr_t{nearest + 1});
}

BOOL WINAPI GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
  const auto index = reinterpret_cast<std::uintptr_t>(monitor);
  if (info == nullptr || info->cbSize != sizeof(MONITORINFO) || index == 0 ||
      index > Display().monitors.size())
    return 0;
  const windows::Monitor& chosen = Display().monitors[index - 1];
  info->rcMonitor = chosen.area;
  info->rcWork = chosen.workArea;
  // Only the first configured monitor gets the flag 1.
  info->dwFlags = index == 1 ? 1 : 0;
  return 1;
}

}  // extern "C"
