/*
 * Answers questions about LoadedForms, either from its Count or by walking it with an Enumeration
 * until a test first holds. FirstLoadedForm returns that form or Nothing, and the Boolean lookups
 * turn Nothing into false.
 */
#include "services/form_lookup.h"

#include "frame/procedure.h"
#include "frame/program_state.h"

namespace torvane::frame {

using namespace host;

namespace {

// The first loaded form that passes `test`, or Nothing.
template <class Test>
Object FirstLoadedForm(Test&& test) {
  Enumeration enumeration;
  Value element;
  for (bool more = enumeration.start(LoadedForms(), element); more;
       more = enumeration.next(element)) {
    // The walk returns at the first match, so forms after it are never tested.
    if (test(element)) return Object::FromValue(element);
  }
  return Object();
}

}  // namespace

bool AnyFormLoaded() {
  Procedure frame;
  // Count is read as a Long, and only a positive count gives true.
  return ToLong(Object::FromValue(LoadedForms())[T::Count].get()) > 0;
}

Object FindLoadedForm(BSTR& formName) {
  Procedure frame;
  return FirstLoadedForm([&](const Value& form) {
    return SameText(ToText(Object::FromValue(form)[T::Name].get()).get(), formName);
  });
}

bool IsProjectInfoFormLoaded() {
  Procedure frame;
  return !FirstLoadedForm([](const Value& form) {
            // This matches the form's type name, its class, against fmProInf, not its Name.
            return SameText(TypeName(form).get(), Str(T::ProjectInfoFormName));
          }).isNothing();
}

bool IsAnyFormVisible() {
  Procedure frame;
  return !FirstLoadedForm([](const Value& form) {
            return ToBoolean(Object::FromValue(form)[T::Visible].get()) != 0;
          }).isNothing();
}

}  // namespace torvane::frame
