// The Windows stand-ins: module load counts and the configurable display.
#include <gtest/gtest.h>

#include "platform/windows/display.h"
#include "platform/windows/win32.h"

namespace {

TEST(Modules, FreeingMoreOftenThanLoadedFailsCleanly) {
  HMODULE first = LoadLibraryW(u"user32");
  HMODULE second = LoadLibraryW(u"user32.dll");
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first, second);
  EXPECT_NE(GetProcAddress(first, "GetDC"), nullptr);
  EXPECT_EQ(GetProcAddress(first, "NoSuchFunction"), nullptr);
  EXPECT_EQ(FreeLibrary(first), 1);
  EXPECT_EQ(FreeLibrary(first), 1);
  EXPECT_EQ(FreeLibrary(first), 0);
  EXPECT_EQ(GetProcAddress(first, "GetDC"), nullptr);
  EXPECT_EQ(LoadLibraryW(u"/no/such/library.so"), nullptr);
}

TEST(Display, ReportsTheConfiguredMonitorsAndDensity) {
  windows::DisplayConfiguration display;
  display.monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
                      {{1920, 0, 3200, 1024}, {1920, 0, 3200, 984}}};
  display.hostWindow = {2000, 100, 2600, 500};
  display.dotsPerInchX = 120;
  display.dotsPerInchY = 144;
  windows::ConfigureDisplay(display);

  HMONITOR monitor = MonitorFromWindow(nullptr, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  EXPECT_EQ(GetMonitorInfoW(monitor, &info), 0);  // cbSize not set
  info.cbSize = sizeof(MONITORINFO);
  ASSERT_NE(GetMonitorInfoW(monitor, &info), 0);
  EXPECT_EQ(info.rcWork.left, 1920);
  EXPECT_EQ(info.rcWork.bottom, 984);

  HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 120);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 144);
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
  EXPECT_EQ(windows::OpenDeviceContexts(), 0);

  display.deviceContextAvailable = false;
  display.monitors.clear();
  windows::ConfigureDisplay(display);
  EXPECT_EQ(GetDC(nullptr), nullptr);
  EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONEAREST), nullptr);
  windows::ConfigureDisplay({});
}

}  // namespace
