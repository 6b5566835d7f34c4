// Pixels to points at the screen's dots per inch, and the binding of the
// declared Windows functions at their first call.
#include <cstring>

#include "platform/windows/display.h"
#include "platform/windows/procedure_lookup.h"
#include "services/declared_functions.h"
#include "services_workbook.h"

namespace services_test {
namespace {

namespace frame = torvane::frame;
using PixelConversion = ServicesWorkbook;

// The VARIANT of a conversion entry: its Double, or the error number as a negative.
using Conversion = VARIANT(TORVANE_STDCALL*)(std::int32_t*);

// A successful conversion gives its Double. A VT_ERROR comes back as minus its number, so #VALUE!
// 2015 reads as -2015.0.
double Converted(Conversion entry, std::int32_t pixels) {
  const Variant result = Variant::Adopt(entry(&pixels));
  if (result.type() == VT_ERROR) return -static_cast<double>(result.get().scode);
  EXPECT_EQ(result.type(), VT_R8);
  return result.get().dblVal;
}

// X and Y call the horizontal and vertical entries. Each reads the dots per inch of its own axis,
// as the 96 by 144 case shows.
double X(std::int32_t pixels) {
  return Converted(&h3kiko4m63uspd, pixels);
}
double Y(std::int32_t pixels) {
  return Converted(&n8jmn6p3efnsn7, pixels);
}

// This sets the simulated screen: its dots per inch on each axis and whether a device context can
// be obtained.
void Display(int dotsPerInchX, int dotsPerInchY, bool deviceContext = true) {
  windows::DisplayConfiguration display;
  display.dotsPerInchX = dotsPerInchX;
  display.dotsPerInchY = dotsPerInchY;
  display.deviceContextAvailable = deviceContext;
  windows::ConfigureDisplay(display);
}

// Points are pixels × 72 / dots per inch: 100 px at 96 gives 7200 / 96 = 75, at 120 gives 60, and
// at 144 gives 50. Zero and negative pixels go through the same formula, and every run gives its
// device context back.
TEST_F(PixelConversion, PixelsBecomePointsAtTheScreensDotsPerInch) {
  struct Case {
    int dotsPerInch;
    std::int32_t pixels;
    double points;
  };
  const Case cases[] = {{96, 96, 72.0},   {96, 100, 75.0},  {96, 1, 0.75},   {96, 0, 0.0},
                        {96, -96, -72.0}, {120, 100, 60.0}, {144, 100, 50.0}};
  for (const Case& c : cases) {
    Display(c.dotsPerInch, c.dotsPerInch);
    EXPECT_DOUBLE_EQ(X(c.pixels), c.points) << c.dotsPerInch << " " << c.pixels;
    EXPECT_DOUBLE_EQ(Y(c.pixels), c.points) << c.dotsPerInch << " " << c.pixels;
  }
  Display(96, 144);
  EXPECT_DOUBLE_EQ(X(96), 72.0);
  EXPECT_DOUBLE_EQ(Y(96), 48.0);
  EXPECT_EQ(windows::OpenDeviceContexts(), 0);
}

// With no device context, or with a reported density of 0, the result is 0 rather than an error or
// a division by zero, and no context is left open.
TEST_F(PixelConversion, AScreenThatCannotBeMeasuredGivesZero) {
  Display(96, 96, false);
  EXPECT_EQ(X(100), 0.0);
  EXPECT_EQ(Y(100), 0.0);
  Display(0, 0);
  EXPECT_EQ(X(100), 0.0);
  EXPECT_EQ(windows::OpenDeviceContexts(), 0);
}

// GetDC is looked up only while its cache entry is null. Once set, later calls reuse the pointer
// even if the library stops offering the name. Nulling the entry while the name is unavailable
// gives -2015 and keeps it null; making the name available again lets the next call bind it
// afresh.
TEST_F(PixelConversion, EachFunctionIsBoundOnceAndABindingThatFailsGivesTheErrorValue) {
  frame::DeclaredFunctionCache& cache = frame::DeclaredFunctions();
  cache.getDC = nullptr;
  EXPECT_EQ(X(96), 72.0);
  void* const bound = cache.getDC;
  ASSERT_NE(bound, nullptr);

  // Bound already: a library that no longer offers the name changes nothing.
  windows::SetUnavailableProcedures({"GetDC"});
  EXPECT_EQ(X(96), 72.0);
  EXPECT_EQ(cache.getDC, bound);

  cache.getDC = nullptr;
  EXPECT_EQ(X(96), -2015.0);
  EXPECT_EQ(cache.getDC, nullptr);

  windows::SetUnavailableProcedures({});
  EXPECT_EQ(X(96), 72.0);
}

// Even when GetDeviceCaps cannot be bound, the device context taken for the screen is released
// before the error value is returned.
TEST_F(PixelConversion, TheScreensDeviceContextIsGivenBackWhenTheQueryCannotBeBound) {
  frame::DeclaredFunctionCache& cache = frame::DeclaredFunctions();
  X(96);
  cache.getDeviceCaps = nullptr;
  windows::SetUnavailableProcedures({"GetDeviceCaps"});
  EXPECT_EQ(X(96), -2015.0);
  EXPECT_EQ(windows::OpenDeviceContexts(), 0);
}

// The two records go from one variable to another field by field; a move
// leaves zeros behind, except when a record is moved onto itself.
TEST(WindowsRecords, ACopyKeepsTheSourceAndAMoveFillsItWithZeros) {
  using frame::RecordTransfer;
  // The records are filled with nonzero values, negative ones included, so the byte comparisons
  // catch any field a transfer skips or fails to zero.
  const frame::RECT rect{-1, 2, 300, 400};
  const frame::MONITORINFO info{40, {-1920, 0, 0, 1080}, {-1920, 0, 0, 1040}, 1};
  const frame::RECT noRect{};
  const frame::MONITORINFO noInfo{};
  auto same = [](const frame::MONITORINFO& a, const frame::MONITORINFO& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  };
  for (RecordTransfer transfer : {RecordTransfer::Copy, RecordTransfer::Move}) {
    SCOPED_TRACE(transfer == RecordTransfer::Move ? "move" : "copy");
    const bool move = transfer == RecordTransfer::Move;
    frame::RECT rectSource = rect, rectTarget{};
    frame::CopyRectRecord(rectTarget, rectSource, transfer);
    EXPECT_EQ(std::memcmp(&rectTarget, &rect, sizeof rect), 0);
    EXPECT_EQ(std::memcmp(&rectSource, move ? &noRect : &rect, sizeof rect), 0);

    frame::MONITORINFO infoSource = info, infoTarget{};
    frame::CopyMonitorInfoRecord(infoTarget, infoSource, transfer);
    EXPECT_TRUE(same(infoTarget, info));
    EXPECT_TRUE(same(infoSource, move ? noInfo : info));

    // A record moved onto itself keeps its contents, because source and target are the same
    // memory.
    frame::MONITORINFO itself = info;
    frame::CopyMonitorInfoRecord(itself, itself, transfer);
    EXPECT_TRUE(same(itself, info));
  }
  // RECT is four 4-byte coordinates, 16 bytes. MONITORINFO is a size field, two RECTs and a flags
  // field: 4 + 16 + 16 + 4 = 40, matching the 40 in its first field.
  EXPECT_EQ(frame::RectRecordSize(), 16);
  EXPECT_EQ(frame::MonitorInfoRecordSize(), 40);
}

}  // namespace
}  // namespace services_test
