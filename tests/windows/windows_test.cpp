// The Windows stand-ins: module load counts and the configurable display.
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/automation/utf8.h"
#include "platform/windows/display.h"
#include "platform/windows/module_image.h"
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

namespace fs = std::filesystem;
constexpr bool k64Bit = sizeof(void*) == 8;
using ElfHeader = std::conditional_t<k64Bit, Elf64_Ehdr, Elf32_Ehdr>;
using ProgramHeader = std::conditional_t<k64Bit, Elf64_Phdr, Elf32_Phdr>;
using Offset = decltype(ElfHeader::e_phoff);

template <typename Header>
Header ReadHeader(const fs::path& file, std::uint64_t at) {
  Header header{};
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(at));
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  return header;
}

template <typename Header>
void WriteHeader(const fs::path& file, std::uint64_t at, const Header& header) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(static_cast<std::streamoff>(at));
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
}

// Where in `file` the program header of its last loadable segment stands.
std::uint64_t LastLoadableSegmentAt(const fs::path& file) {
  const auto elf = ReadHeader<ElfHeader>(file, 0);
  std::uint64_t last = 0;
  for (unsigned i = 0; i < elf.e_phnum; ++i) {
    const std::uint64_t at = elf.e_phoff + std::uint64_t{i} * sizeof(ProgramHeader);
    if (ReadHeader<ProgramHeader>(file, at).p_type == PT_LOAD) last = at;
  }
  return last;
}

struct Load {
  HMODULE module = nullptr;
  DWORD error = 0;
};

// Loads `file` on a thread of its own, whose last error it keeps. A load
// still waiting after a few seconds (on a FIFO, which waits for a writer) is a
// failure, and a writer opened and closed at once on the FIFO ends it, so
// that the test ends.
Load LoadWithinSeconds(const fs::path& file) {
  const std::u16string name = automation::Widen(file.string());
  auto load = std::async(std::launch::async, [&] {
    HMODULE module = LoadLibraryW(name.c_str());
    return Load{module, GetLastError()};
  });
  if (load.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    ADD_FAILURE() << file << ": the load still waits after 10 s";
    close(open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  }
  return load.get();
}

// A file the system loader would wait on (a FIFO), die in (cut short inside
// its loaded segments) or be led past its end in (a header that puts its
// program headers or a loadable segment further than any file reaches) is
// refused as a damaged image, error 193, as Windows' loader refuses one, and
// named with its fault; no file there stays error 126.
TEST(Modules, AFileTheLoaderWouldHangOrDieOnIsABadImage) {
  const test_support::TempFolder folder("torvane-modules");
  const fs::path fifo = folder.path() / "fifo.so";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto copy = [&](const std::string& name) {
    const fs::path file = folder.path() / name;
    fs::copy_file(TORVANE_LIBRARY_FILE, file);
    return file;
  };
  const fs::path cut = copy("cut.so");
  fs::resize_file(cut, 4096);

  const fs::path hugeSegment = copy("huge-segment.so");
  const std::uint64_t segmentAt = LastLoadableSegmentAt(hugeSegment);
  auto segment = ReadHeader<ProgramHeader>(hugeSegment, segmentAt);
  segment.p_filesz = std::numeric_limits<decltype(segment.p_filesz)>::max();
  WriteHeader(hugeSegment, segmentAt, segment);

  const fs::path farHeaders = copy("far-headers.so");
  auto elf = ReadHeader<ElfHeader>(farHeaders, 0);
  elf.e_phoff = std::numeric_limits<Offset>::max() - 63;
  WriteHeader(farHeaders, 0, elf);
  const std::uint64_t headersLength = std::uint64_t{elf.e_phnum} * sizeof(ProgramHeader);

  const std::string size = std::to_string(fs::file_size(TORVANE_LIBRARY_FILE));
  // On the 32-bit build every end is a number below 2^64.
  const std::string pastTheSegment =
      k64Bit ? "damaged: its header puts a loadable segment at byte " +
                   std::to_string(segment.p_offset) +
                   ", 18446744073709551615 bytes long, past the file's end: the file has " + size
             : "cut short: its loaded part ends at byte " +
                   std::to_string(std::uint64_t{segment.p_offset} + 4294967295u) +
                   ", the file has " + size;
  const std::string pastTheHeaders =
      k64Bit ? "damaged: its header puts its program headers at byte 18446744073709551552, " +
                   std::to_string(headersLength) +
                   " bytes long, past the file's end: the file has " + size
             : "cut short: its program headers end at byte " +
                   std::to_string(4294967232u + headersLength) + ", the file has " + size;
  struct Case {
    fs::path file;
    DWORD error;
    std::optional<std::string> fault;
  };
  const Case cases[] = {
      {fifo, 193, "not a regular file"},
      {cut, 193, std::nullopt},  // its words: the front end's test, with readelf's numbers
      {hugeSegment, 193, pastTheSegment},
      {farHeaders, 193, pastTheHeaders},
      {folder.path() / "none.so", 126, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.fault) {
      EXPECT_EQ(windows::DamagedImage(c.file.c_str()), c.fault);
    }
    const Load load = LoadWithinSeconds(c.file);
    EXPECT_EQ(load.module, nullptr);
    EXPECT_EQ(load.error, c.error);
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
