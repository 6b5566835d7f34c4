/*
 * Reads the comment character into the caller's text; ScreenUpdatingOff comes before resumeNext,
 * so only the sheet lookup and the assignment run as resumable steps.
 */
#include "calculation/comment_character.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "frame/text_assignment.h"

namespace torvane::calculation {

using namespace host;

void ReadCommentCharacter(BSTR& commentCharacter) {
  frame::Procedure frame;
  frame::ScreenUpdatingOff();
  frame.resumeNext();
  Object sheet;
  frame.step([&] { sheet = frame::Application()[T::Worksheets](T::LoadCases).object(); });
  frame.step([&] {
    frame::AssignText(commentCharacter,
                      ToText(sheet[T::CommentCharacterList][T::Text].get()).get());
  });
}

}  // namespace torvane::calculation
