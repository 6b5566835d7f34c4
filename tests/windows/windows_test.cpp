// The Windows stand-ins: module load counts and the configurable display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/automation/utf8.h"
#include "platform/windows/display.h"
#include "platform/windows/win32.h"
#include "support/temp_folder.h"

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

// A file the system loader would wait on (a FIFO) or die in (cut short inside
// its loaded segments) is refused as a damaged image, error 193, as Windows'
// loader refuses one; no file there stays error 126.
TEST(Modules, AFileTheLoaderWouldHangOrDieOnIsABadImage) {
  const test_support::TempFolder folder("torvane-modules");
  const std::filesystem::path fifo = folder.path() / "fifo.so";
  const std::filesystem::path cut = folder.path() / "cut.so";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::copy_file(TORVANE_LIBRARY_FILE, cut);
  std::filesystem::resize_file(cut, 4096);
  struct Case {
    std::filesystem::path file;
    DWORD error;
  };
  const Case cases[] = {{fifo, 193}, {cut, 193}, {folder.path() / "none.so", 126}};
  for (const Case& c : cases) {
    const std::u16string name = automation::Widen(c.file.string());
    EXPECT_EQ(LoadLibraryW(name.c_str()), nullptr) << c.file;
    EXPECT_EQ(GetLastError(), c.error) << c.file;
  }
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
