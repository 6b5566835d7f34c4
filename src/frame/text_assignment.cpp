/*
 * The copy is made first, so a failed allocation throws and leaves the variable unchanged. The old
 * string is freed when `previous` is destroyed.
 */
#include "frame/text_assignment.h"

#include <utility>

namespace torvane::frame {

void AssignText(BSTR& variable, BSTR text) {
  automation::Text fresh(automation::View(text));
  if (fresh.isNull()) throw host::HostError{7};  // out of memory
  const automation::Text previous =
      automation::Text::Adopt(std::exchange(variable, fresh.release()));
}

void AssignText(automation::Text& variable, BSTR text) {
  AssignText(*variable.address(), text);
}

}  // namespace torvane::frame
