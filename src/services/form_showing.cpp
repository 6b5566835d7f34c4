/*
 * Shows, hides and loads the workbook's forms. Most paths end in ShowFormByName, which walks
 * LoadedForms, shows the named form modeless and hides the rest. The project-information form is
 * reached either by its name through that walk or through its default instance, which
 * ProjectInfoForm creates on demand. ShowFormByName, LoadProjectInfoForm and OpenProjectInfoForm
 * run under resume-next, so a failing step is skipped and the procedure goes on.
 * ShowProjectInfoFormIfNoneVisible uses the shared FormLoopObject as its loop variable.
 */
#include "services/form_showing.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "services/form_lookup.h"
#include "services/services_state.h"
#include "services/sheet_visibility.h"

namespace torvane::frame {

using namespace host;

namespace {

// This is the Show argument that opens a form modeless.
constexpr std::int32_t kModeless = 0;

void ShowProjectInfoFormByName() {
  BSTR name = Str(T::ProjectInfoFormName);
  ShowFormByName(name);
}

bool IsNamed(const Object& form, BSTR name) {
  return SameText(ToText(form[T::Name].get()).get(), name);
}

}  // namespace

Object ProjectInfoForm() {
  return Object((*EnsureFormDefaultInstance(&ProjectInfoFormInstance()))->form);
}

void ShowFormByName(BSTR& formName) {
  Procedure frame;
  // Screen updating is turned off before resumeNext, so a failure there leaves the procedure
  // rather than being skipped.
  ScreenUpdatingOff();
  frame.resumeNext();
  frame.step([] { ShowOnlyHomeSheet(); });
  frame.forEach([] { return LoadedForms(); },
                [&](const Value& element) {
                  Object form;
                  frame.step([&] { form = Object::FromValue(element); });
                  // Each loaded form gets either Show or Hide, and forms that share the name are
                  // all shown.
                  frame.when([&] { return IsNamed(form, formName); },
                             [&] { frame.step([&] { form[T::Show](kModeless).call(); }); },
                             [&] { frame.step([&] { form[T::Hide].call(); }); });
                });
}

void ShowFormModeless(const Object& form) {
  Procedure frame;
  form[T::Show](kModeless).call();
}

void LoadProjectInfoForm() {
  Procedure frame;
  frame.resumeNext();
  frame.step([] { ScreenUpdatingOff(); });
  frame.step([] {
    const Object form = ProjectInfoForm();
    const FormLoadProcedure load = Services().FormLoadCallback;
    // Without a registered load callback this step raises a host error, which resume-next skips,
    // so nothing is loaded.
    if (load == nullptr) throw HostError{91};
    load(form.get());
  });
}

void OpenProjectInfoForm() {
  Procedure frame;
  frame.resumeNext();
  frame.step([] { ScreenUpdatingOff(); });
  frame.step([] { ShowProjectInfoFormByName(); });
}

void OpenProjectInfoFormModeless() {
  Procedure frame;
  // The visibility test runs first, so the default instance is created only when it is about to be
  // shown.
  if (!IsAnyFormVisible()) ShowFormModeless(ProjectInfoForm());
}

void ShowProjectInfoFormIfNoneVisible() {
  Procedure frame;
  const auto walk = [](auto&& stopAt) {
    Enumeration enumeration;
    Value element;
    for (bool more = enumeration.start(LoadedForms(), element); more;
         more = enumeration.next(element)) {
      FormLoopObject() = automation::ObjectRef<>(Object::FromValue(element).get());
      // When stopAt holds, the function returns before the reset, so FormLoopObject keeps holding
      // that form.
      if (stopAt(Object(FormLoopObject().get()))) return true;
      FormLoopObject().reset();  // Next: the loop variable lets go of the form
    }
    return false;
  };
  // The first walk returns at any visible form. Otherwise the second walk looks for a form whose
  // Name is fmProInf and shows it through ShowFormByName.
  if (walk([](const Object& form) { return ToBoolean(form[T::Visible].get()) != 0; })) return;
  walk([](const Object& form) {
    if (!IsNamed(form, Str(T::ProjectInfoFormName))) return false;
    ShowProjectInfoFormByName();
    return true;
  });
}

void ShowHomeIfNoFormLoaded() {
  Procedure frame;
  if (!AnyFormLoaded()) ShowProjectInfoFormByName();
}

}  // namespace torvane::frame
