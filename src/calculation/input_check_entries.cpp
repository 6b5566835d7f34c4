// Entry points of the input check and of the comment character: the count is
// the caller's 16-bit variable; the comment character reaches the caller only
// through a VARIANT that refers to a text variable of its own.
#include "calculation/comment_character.h"
#include "calculation/input_check.h"
#include "frame/entry_arguments.h"

using namespace torvane;

TORVANE_ENTRY(void, h1n6hrs4jbyt, o7qhru02412x, (std::int16_t * combinationCount)) {
  frame::ProcedureEntry(
      [&] { calculation::CheckAndCountCombinations(frame::Required(combinationCount)); });
}

TORVANE_ENTRY(void, m4jn3r14jf4, f2m3wl0vpb, (VARIANT * commentCharacter)) {
  frame::ProcedureEntry([&] {
    frame::TextArguments<1> texts({commentCharacter});
    calculation::ReadCommentCharacter(*texts[0]);
  });
}
