// Fitting a form to the screen: scroll bars by size, the scroll area, and the
// place on the nearest monitor's work area or on the application's usable area.
#include "platform/windows/display.h"
#include "services_workbook.h"

namespace services_test {
namespace {

class ScreenFitting : public ServicesWorkbook {
 protected:
  void SetUp() override {
    ServicesWorkbook::SetUp();
    form = loadOtherForm(u"fmSized");
  }
  void fit(double width, double height, std::int32_t heightLimit = 400,
           std::int32_t widthLimit = 600) {
    form->bounds = {5, 5, width, height};
    IDispatch* reference = form.get();
    h6pw4za2g9qj(&reference, &heightLimit, &widthLimit);
    EXPECT_EQ(heightLimit, 400);
    EXPECT_EQ(widthLimit, 600);
  }
  static void Monitor(RECT area, RECT workArea, RECT hostWindow) {
    windows::DisplayConfiguration display;
    display.monitors = {{area, workArea}};
    display.hostWindow = hostWindow;
    windows::ConfigureDisplay(display);
  }

  Ref<excel::UserForm> form;
};

TEST_F(ScreenFitting, TheScrollBarsFollowTheSizeAgainstTheLimits) {
  struct Case {
    double height;
    double width;
    std::int32_t scrollBars;
  };
  const Case cases[] = {{400, 600, 0}, {401, 600, 2}, {400, 601, 1}, {401, 601, 3}};
  for (const Case& c : cases) {
    fit(c.width, c.height);
    EXPECT_EQ(form->scrollBars, c.scrollBars) << c.height << "x" << c.width;
    EXPECT_EQ(form->scrollWidth, c.width);
    EXPECT_EQ(form->scrollHeight, c.height + 40);
    EXPECT_EQ(form->bounds.width, c.width);  // the size is never changed
    EXPECT_EQ(form->bounds.height, c.height);
  }
}

TEST_F(ScreenFitting, TheFormIsCentredOnTheWorkAreaAndPulledBackInside) {
  struct Case {
    double width;
    double height;
    double left;
    double top;
  };
  // The default display: a work area of 1920 x 1040 pixels at 96 dots per
  // inch, 1440 x 780 points.
  const Case cases[] = {
      {600, 400, 420, 190},   // centred, inside
      {1500, 400, -60, 190},  // wider: the right edge wins
      {600, 900, 420, -120},  // higher: the bottom edge wins
  };
  for (const Case& c : cases) {
    fit(c.width, c.height);
    EXPECT_EQ(form->startUpPosition, 0);
    EXPECT_DOUBLE_EQ(form->bounds.left, c.left) << c.width << "x" << c.height;
    EXPECT_DOUBLE_EQ(form->bounds.top, c.top) << c.width << "x" << c.height;
  }
}

TEST_F(ScreenFitting, AMonitorLeftOfThePrimaryKeepsItsNegativeOrigin) {
  Monitor({-1920, 0, 0, 1080}, {-1920, 0, 0, 1040}, {-1900, 10, -100, 900});
  fit(600, 400);
  EXPECT_DOUBLE_EQ(form->bounds.left, -1440 + 420);
  EXPECT_DOUBLE_EQ(form->bounds.top, 190);
}

TEST_F(ScreenFitting, WithoutAMeasurableMonitorTheFormIsCentredOnTheUsableArea) {
  app->flags().usableWidth = 1000;
  app->flags().usableHeight = 600;
  windows::DisplayConfiguration noMonitor;
  noMonitor.monitors.clear();
  windows::DisplayConfiguration noDeviceContext;
  noDeviceContext.deviceContextAvailable = false;
  windows::DisplayConfiguration noDotsPerInch;
  noDotsPerInch.dotsPerInchX = 0;
  for (const auto& display : {noMonitor, noDeviceContext, noDotsPerInch}) {
    windows::ConfigureDisplay(display);
    form->startUpPosition = 1;
    fit(600, 400);
    EXPECT_EQ(form->startUpPosition, 0);
    EXPECT_DOUBLE_EQ(form->bounds.left, 200);
    EXPECT_DOUBLE_EQ(form->bounds.top, 100);
  }
  // No edge test follows: a form larger than the usable area keeps its negative place.
  windows::ConfigureDisplay(noMonitor);
  fit(1200, 400);
  EXPECT_DOUBLE_EQ(form->bounds.left, -100);
}

TEST_F(ScreenFitting, NoFormChangesNothing) {
  std::int32_t heightLimit = 400;
  std::int32_t widthLimit = 600;
  IDispatch* nothing = nullptr;
  app->recorder().clear();
  h6pw4za2g9qj(&nothing, &heightLimit, &widthLimit);
  h6pw4za2g9qj(nullptr, &heightLimit, &widthLimit);
  for (const auto& call : app->recorder().calls()) EXPECT_NE(call.kind, InvokeKind::PropertyPut);
}

}  // namespace
}  // namespace services_test
