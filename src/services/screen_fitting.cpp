#include "services/screen_fitting.h"

#include <optional>

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "services/declared_functions.h"
#include "services/pixel_conversion.h"

namespace torvane::frame {

using namespace host;

namespace {

constexpr std::int16_t kManualPlacement = 0;
constexpr std::int16_t kCaptionAllowance = 40;

// Which scroll bars a form gets: 0 none, 1 horizontal, 2 vertical, 3 both.
std::int32_t ScrollBarsFor(bool tall, bool wide) {
  if (wide && tall) return 3;
  if (wide) return 1;
  if (tall) return 2;
  return 0;
}

struct WorkArea {
  double left;
  double top;
  double width;
  double height;
};

// The work area in points of the monitor nearest the host's window; nothing
// when there is no monitor or the screen cannot be measured.
std::optional<WorkArea> NearestMonitorWorkArea() {
  const auto window =
      reinterpret_cast<WindowHandle>(ToPointerInteger(Application()[T::WindowHandle].get()));
  const MonitorHandle monitor = MonitorFromWindow(
      window, static_cast<std::uint32_t>(WindowPlacement().MONITOR_DEFAULTTONEAREST));
  MONITORINFO info{};
  info.cbSize = MonitorInfoRecordSize();
  const std::int32_t found = GetMonitorInfoW(monitor, info);
  if (monitor == nullptr || found == 0) return std::nullopt;
  const std::int32_t widthInPixels = info.rcWork.right - info.rcWork.left;
  const std::int32_t heightInPixels = info.rcWork.bottom - info.rcWork.top;
  WorkArea area{};
  area.left = PixelsToPointsX(info.rcWork.left);
  area.top = PixelsToPointsY(info.rcWork.top);
  area.width = PixelsToPointsX(widthInPixels);
  area.height = PixelsToPointsY(heightInPixels);
  // No device context or no dots per inch: the area in points is empty.
  if (area.width <= 0 || area.height <= 0) return std::nullopt;
  return area;
}

class FormPlacement {
 public:
  explicit FormPlacement(const Object& form) : form_(form) {}

  // Each read asks the host afresh, so a value just assigned is read back.
  double read(TextId member) const { return ToDouble(form_[member].get()); }
  void put(TextId member, double value) const { form_[member].put(value); }
  // The two members read in this order and added.
  double sumOf(TextId first, TextId second) const {
    const double value = read(first);
    return value + read(second);
  }

  void centreOn(const WorkArea& area) const {
    form_[T::StartUpPosition].put(kManualPlacement);
    put(T::Left, area.left + (area.width - read(T::Width)) / 2);
    put(T::Top, area.top + (area.height - read(T::Height)) / 2);
  }

  // Pulled back inside the area; the right and bottom edges win when the form
  // is larger than the area.
  void keepInside(const WorkArea& area) const {
    if (read(T::Left) < area.left) put(T::Left, area.left);
    if (read(T::Top) < area.top) put(T::Top, area.top);
    const double right = area.left + area.width;
    if (sumOf(T::Left, T::Width) > right) put(T::Left, right - read(T::Width));
    const double bottom = area.top + area.height;
    if (sumOf(T::Top, T::Height) > bottom) put(T::Top, bottom - read(T::Height));
  }

  void centreOnUsableArea() const {
    form_[T::StartUpPosition].put(kManualPlacement);
    const double usableWidth = ToDouble(Application()[T::UsableWidth].get());
    put(T::Left, (usableWidth - read(T::Width)) / 2);
    const double usableHeight = ToDouble(Application()[T::UsableHeight].get());
    put(T::Top, (usableHeight - read(T::Height)) / 2);
  }

 private:
  const Object& form_;
};

}  // namespace

void FitFormToScreen(const Object& form, std::int32_t heightLimit, std::int32_t widthLimit) {
  Procedure frame;
  const FormPlacement placement(form);
  const bool tall = placement.read(T::Height) > heightLimit;
  const bool wide = placement.read(T::Width) > widthLimit;
  form[T::ScrollBars].put(ScrollBarsFor(tall, wide));
  const Value width = form[T::Width].get();
  form[T::ScrollWidth].put(width);
  const Value scrollHeight = Add(form[T::Height].get(), Value::FromInteger(kCaptionAllowance));
  form[T::ScrollHeight].put(scrollHeight);

  if (const std::optional<WorkArea> area = NearestMonitorWorkArea()) {
    placement.centreOn(*area);
    placement.keepInside(*area);
  } else {
    placement.centreOnUsableArea();
  }
}

}  // namespace torvane::frame
