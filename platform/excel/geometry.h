// Where a control or a shape lies: points from the top left of its sheet or
// of its form's client area.
#pragma once

namespace excel {

struct Bounds {
  double left = 0;
  double top = 0;
  double width = 72;
  double height = 18;
};

}  // namespace excel
