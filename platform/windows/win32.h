// The few kernel32, user32 and gdi32 functions the library and its runtime call,
// declared as a Windows build declares them and carried out over Linux.
#pragma once

#include <cstdint>

#include "../automation/types.h"

#if defined(__i386__)
#define WINAPI __attribute__((stdcall))
#else
#define WINAPI
#endif

using BOOL = std::int32_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using HMODULE = void*;
using HWND = void*;
using HDC = void*;
using HMONITOR = void*;
using FARPROC = void (*)();

struct RECT {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

struct MONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
};

static_assert(sizeof(RECT) == 16);
static_assert(sizeof(MONITORINFO) == 40);

constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;

// Message-box answers and the style bits the program uses.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr UINT MB_OK = 0;
constexpr UINT MB_OKCANCEL = 1;
constexpr UINT MB_YESNOCANCEL = 3;
constexpr UINT MB_YESNO = 4;

extern "C" {
// kernel32. Load counts are our own, so that freeing a module more often than
// it was loaded fails cleanly instead of touching freed memory.
TORVANE_PLATFORM_API HMODULE WINAPI LoadLibraryW(const OLECHAR* fileName);
TORVANE_PLATFORM_API FARPROC WINAPI GetProcAddress(HMODULE module, const char* name);
TORVANE_PLATFORM_API BOOL WINAPI FreeLibrary(HMODULE module);
TORVANE_PLATFORM_API HMODULE WINAPI GetModuleHandleW(const OLECHAR* moduleName);
TORVANE_PLATFORM_API DWORD WINAPI GetModuleFileNameW(HMODULE module, OLECHAR* buffer, DWORD size);
TORVANE_PLATFORM_API DWORD WINAPI GetLastError();

// user32 and gdi32, over the configurable display below.
TORVANE_PLATFORM_API HDC WINAPI GetDC(HWND window);
TORVANE_PLATFORM_API int WINAPI ReleaseDC(HWND window, HDC deviceContext);
TORVANE_PLATFORM_API int WINAPI GetDeviceCaps(HDC deviceContext, int index);
TORVANE_PLATFORM_API HMONITOR WINAPI MonitorFromWindow(HWND window, DWORD flags);
TORVANE_PLATFORM_API BOOL WINAPI GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);
TORVANE_PLATFORM_API int WINAPI MessageBoxW(HWND owner, const OLECHAR* text, const OLECHAR* caption,
                                            UINT type);
}
