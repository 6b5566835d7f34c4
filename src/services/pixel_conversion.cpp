#include "services/pixel_conversion.h"

#include <utility>

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "services/declared_functions.h"

namespace torvane::frame {

namespace {

constexpr double kPointsPerInch = 72.0;

// The device context of the whole screen, given back at the latest when it goes.
class ScreenDeviceContext {
 public:
  ScreenDeviceContext() : handle_(GetDC(nullptr)) {}
  ScreenDeviceContext(const ScreenDeviceContext&) = delete;
  ScreenDeviceContext& operator=(const ScreenDeviceContext&) = delete;
  ~ScreenDeviceContext() {
    try {
      release();
    } catch (...) {
      // ReleaseDC could not be bound: nothing more can be done here.
    }
  }
  DeviceContextHandle get() const { return handle_; }
  void release() {
    if (handle_ != nullptr) ReleaseDC(nullptr, std::exchange(handle_, nullptr));
  }

 private:
  DeviceContextHandle handle_;
};

double PixelsToPoints(std::int32_t pixels, std::int32_t dotsPerInchIndex) {
  Procedure frame;
  double result = 0;
  ScreenDeviceContext screen;
  if (screen.get() != nullptr) {
    const std::int32_t dotsPerInch = GetDeviceCaps(screen.get(), dotsPerInchIndex);
    screen.release();
    if (dotsPerInch > 0) result = host::Divide(pixels * kPointsPerInch, dotsPerInch);
  }
  return result;
}

}  // namespace

double PixelsToPointsX(const std::int32_t& pixels) {
  return PixelsToPoints(pixels, WindowPlacement().LOGPIXELSX);
}

double PixelsToPointsY(const std::int32_t& pixels) {
  return PixelsToPoints(pixels, WindowPlacement().LOGPIXELSY);
}

}  // namespace torvane::frame
