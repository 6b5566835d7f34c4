/*
 * Formats a number through the host's WorksheetFunction.Fixed inside one procedure frame whose
 * error mode is resume-next, so a failing call is skipped rather than raised.
 */
#include "services/fixed_text.h"

#include "frame/procedure.h"
#include "frame/program_state.h"

namespace torvane::frame {

using namespace host;

Value FixedText(float number, float& decimals) {
  Procedure frame;
  frame.resumeNext();
  Value result;
  frame.step([&] {
    result = Application()[T::WorksheetFunction][T::Fixed](Arg::SingleRef(&number),
                                                           Arg::SingleRef(&decimals))
                 .get();
  });
  return result;
}

}  // namespace torvane::frame
