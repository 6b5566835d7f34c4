// A procedure that traps its errors to a handler (error mode 1) but passes a
// few statements over in resume-next mode (mode 2) on the way: each trapped
// stretch sets mode 1 again, and the first error in any stretch runs the
// handler once (in mode 0) and ends the trapped stretches.
#pragma once

#include <functional>
#include <utility>

#include "frame/procedure.h"

namespace torvane::calculation {

class TrappedStretches {
 public:
  TrappedStretches(frame::Procedure& frame, std::function<void()> handler)
      : frame_(frame), handler_(std::move(handler)) {}

  // Runs `stretch` in mode 1, unless an earlier stretch failed.
  template <class Stretch>
  void run(Stretch&& stretch) {
    if (failed_) return;
    frame_.handled(stretch, [this] {
      failed_ = true;
      handler_();
    });
  }

  bool failed() const { return failed_; }

 private:
  frame::Procedure& frame_;
  std::function<void()> handler_;
  bool failed_ = false;
};

}  // namespace torvane::calculation
