/*
 * Binds a few user32 and gdi32 functions on first use and calls them. Each wrapper passes its slot
 * in the shared DeclaredFunctionCache to Bound. Bound resolves the address through the host once
 * and keeps it in the slot for later calls. A failed lookup throws and leaves the slot null, so
 * the next call tries again. The record helpers copy RECT and MONITORINFO field by field, and for
 * a move they reset the source.
 */
#include "services/declared_functions.h"

#include "frame/entry_point.h"
#include "host/host.h"

namespace torvane::frame {

namespace {

using T = TextId;

// This is the one cache for the file. DeclaredFunctions returns a reference to it, so what other
// code sees are these same slots.
DeclaredFunctionCache cache;

// The function at `slot`, bound by library and function name when the slot is empty.
template <class Function>
Function Bound(void*& slot, TextId library, TextId function) {
  if (slot == nullptr) {
    void* address = host::ResolveDeclaredApi(library, function);
    if (address == nullptr) throw host::HostError{453};  // no such entry point
    slot = address;
  }
  // Each alias must match the real signature and calling convention exactly, because the stored
  // address is cast to it unchecked.
  return reinterpret_cast<Function>(slot);
}

using MonitorFromWindowFunction = MonitorHandle(TORVANE_STDCALL*)(WindowHandle, std::uint32_t);
using GetMonitorInfoWFunction = std::int32_t(TORVANE_STDCALL*)(MonitorHandle, MONITORINFO*);
using GetDCFunction = DeviceContextHandle(TORVANE_STDCALL*)(WindowHandle);
using ReleaseDCFunction = std::int32_t(TORVANE_STDCALL*)(WindowHandle, DeviceContextHandle);
using GetDeviceCapsFunction = std::int32_t(TORVANE_STDCALL*)(DeviceContextHandle, std::int32_t);

}  // namespace

void CopyRectRecord(RECT& target, RECT& source, RecordTransfer transfer) {
  target.left = source.left;
  target.top = source.top;
  target.right = source.right;
  target.bottom = source.bottom;
  // Without the address test, moving a record onto itself would zero the fields it had just
  // copied.
  if (transfer == RecordTransfer::Move && &target != &source) source = RECT{};
}

void CopyMonitorInfoRecord(MONITORINFO& target, MONITORINFO& source, RecordTransfer transfer) {
  target.cbSize = source.cbSize;
  // The inner rectangles use the helper's default transfer. A move of the whole record still
  // clears them through the reset below.
  CopyRectRecord(target.rcMonitor, source.rcMonitor);
  CopyRectRecord(target.rcWork, source.rcWork);
  target.dwFlags = source.dwFlags;
  if (transfer == RecordTransfer::Move && &target != &source) source = MONITORINFO{};
}

DeclaredFunctionCache& DeclaredFunctions() {
  return cache;
}

MonitorHandle MonitorFromWindow(WindowHandle window, std::uint32_t flags) {
  return Bound<MonitorFromWindowFunction>(cache.monitorFromWindow, T::User32,
                                          T::MonitorFromWindowName)(window, flags);
}

// As the Win32 function requires, the caller sets info.cbSize before the call. The record's
// address is passed as it stands.
std::int32_t GetMonitorInfoW(MonitorHandle monitor, MONITORINFO& info) {
  return Bound<GetMonitorInfoWFunction>(cache.getMonitorInfoW, T::User32, T::GetMonitorInfoWName)(
      monitor, &info);
}

DeviceContextHandle GetDC(WindowHandle window) {
  return Bound<GetDCFunction>(cache.getDC, T::User32, T::GetDCName)(window);
}

// This releases a device context that GetDC obtained for the same window.
std::int32_t ReleaseDC(WindowHandle window, DeviceContextHandle deviceContext) {
  return Bound<ReleaseDCFunction>(cache.releaseDC, T::User32, T::ReleaseDCName)(window,
                                                                                deviceContext);
}

// Unlike the others, this one is resolved from gdi32 rather than user32.
std::int32_t GetDeviceCaps(DeviceContextHandle deviceContext, std::int32_t index) {
  return Bound<GetDeviceCapsFunction>(cache.getDeviceCaps, T::Gdi32, T::GetDeviceCapsName)(
      deviceContext, index);
}

}  // namespace torvane::frame
