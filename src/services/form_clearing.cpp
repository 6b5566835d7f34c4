/*
 * Walks the Controls collection of forms and containers and blanks their input controls, choosing
 * what to reset by the host's type name of each control. ClearFormControls and
 * ClearContainerControls recurse into frames, multi-pages and pages. ClearAllFormInputs and
 * ClearAllFormComboLists go over LoadedForms and do not recurse. ClearAllFormInputs keeps each
 * form in the shared FormLoopObject while its controls are walked, and releases it before the next
 * form.
 */
#include "services/form_clearing.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "services/services_state.h"

namespace torvane::frame {

using namespace host;

namespace {

bool IsKind(const Text& typeName, TextId kind) {
  return SameText(typeName.get(), Str(kind));
}

// These three kinds are the ones whose own Controls are walked further; any other unlisted kind is
// left as it is.
bool IsContainer(const Text& typeName) {
  return IsKind(typeName, T::FrameType) || IsKind(typeName, T::MultiPageType) ||
         IsKind(typeName, T::PageType);
}

// Runs `body` with each control of `container` and its type name.
template <class Body>
void ForEachControl(const Object& container, Body&& body) {
  // The type name is read once per element and handed to the body, so each body tests kinds
  // without asking the host again.
  ForEach(container[T::Controls].get(), [&](const Value& element) {
    const Text typeName = TypeName(element);
    body(Object::FromValue(element), typeName);
  });
}

}  // namespace

void ClearFormControls(const Object& container) {
  Procedure frame;
  ClearContainerControls(container);
}

void ClearContainerControls(const Object& container) {
  Procedure frame;
  // Depth first: a nested container is fully cleared before the walk moves on to the next sibling
  // control.
  ForEachControl(container, [](const Object& control, const Text& typeName) {
    if (IsKind(typeName, T::TextBoxType)) {
      control[T::Text].put(T::Empty);
    } else if (IsKind(typeName, T::ComboBoxType)) {
      control[T::Value].put(T::Empty);
    } else if (IsContainer(typeName)) {
      ClearContainerControls(control);
    }
  });
}

void ClearAllFormInputs() {
  Procedure frame;
  ForEach(LoadedForms(), [](const Value& form) {
    // The form's controls are read back through FormLoopObject, so the walk and the shared
    // variable refer to the same form.
    FormLoopObject() = automation::ObjectRef<>(Object::FromValue(form).get());
    ForEachControl(Object(FormLoopObject().get()), [](const Object& control, const Text& typeName) {
      if (IsKind(typeName, T::TextBoxType) || IsKind(typeName, T::ComboBoxType)) {
        control[T::Value].put(T::Empty);
      } else if (IsKind(typeName, T::CheckBoxType)) {
        control[T::Value].put(false);
      }
    });
    FormLoopObject().reset();  // Next: the loop variable lets go of the form
  });
}

void ClearAllFormComboLists() {
  Procedure frame;
  ForEach(LoadedForms(), [](const Value& form) {
    ForEachControl(Object::FromValue(form), [](const Object& control, const Text& typeName) {
      // Clear empties the combo box's item list, unlike the Value reset that the other procedures
      // use.
      if (IsKind(typeName, T::ComboBoxType)) control[T::Clear].call();
    });
  });
}

}  // namespace torvane::frame
