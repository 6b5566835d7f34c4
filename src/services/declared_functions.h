// The Windows functions that fitting a form to the screen needs, declared by
// library and function name and bound at their first call; the two records
// they exchange.
#pragma once

#include <cstddef>
#include <cstdint>

namespace torvane::frame {

// A rectangle in pixels.
struct RECT {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

// A monitor's whole area and work area; cbSize must hold 40 when it is queried.
struct MONITORINFO {
  std::uint32_t cbSize;
  RECT rcMonitor;
  RECT rcWork;
  std::uint32_t dwFlags;
};

constexpr std::int32_t RectRecordSize() {
  return 4 * sizeof(std::int32_t);
}
constexpr std::int32_t MonitorInfoRecordSize() {
  return sizeof(std::uint32_t) + 2 * RectRecordSize() + sizeof(std::uint32_t);
}
static_assert(sizeof(RECT) == RectRecordSize());
static_assert(sizeof(MONITORINFO) == MonitorInfoRecordSize());
static_assert(offsetof(MONITORINFO, rcWork) == sizeof(std::uint32_t) + RectRecordSize());

// How a record goes from one variable to another: a copy leaves the source as
// it is; a move takes the whole record and then fills the source with zeros.
enum class RecordTransfer { Copy, Move };

void CopyRectRecord(RECT& target, RECT& source, RecordTransfer transfer = RecordTransfer::Copy);
void CopyMonitorInfoRecord(MONITORINFO& target, MONITORINFO& source,
                           RecordTransfer transfer = RecordTransfer::Copy);

// Handles are pointer-sized: 64 bits in torvane64, 32 in torvane32.
using WindowHandle = void*;
using MonitorHandle = void*;
using DeviceContextHandle = void*;

// Each binds its Windows function ("user32" or "gdi32") at its first call and
// calls it; a binding that fails raises an error and leaves it unbound.
MonitorHandle MonitorFromWindow(WindowHandle window, std::uint32_t flags);
std::int32_t GetMonitorInfoW(MonitorHandle monitor, MONITORINFO& info);
DeviceContextHandle GetDC(WindowHandle window);
std::int32_t ReleaseDC(WindowHandle window, DeviceContextHandle deviceContext);
std::int32_t GetDeviceCaps(DeviceContextHandle deviceContext, std::int32_t index);

// The bound addresses, null until each function's first call; they stay for as
// long as the library is loaded (no reset or release clears them).
struct DeclaredFunctionCache {
  void* monitorFromWindow = nullptr;
  void* getMonitorInfoW = nullptr;
  void* getDC = nullptr;
  void* releaseDC = nullptr;
  void* getDeviceCaps = nullptr;
};

DeclaredFunctionCache& DeclaredFunctions();

}  // namespace torvane::frame
