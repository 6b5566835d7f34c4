/*
 * Reacts to a sheet being activated. If its name starts with the output-sheet prefix, the
 * project-information form is hidden when loaded. Otherwise, a sheet named exactly as the home
 * sheet gets that form shown by name.
 */
#include "services/sheet_activation.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "services/form_lookup.h"
#include "services/form_showing.h"

namespace torvane::frame {

using namespace host;

namespace {

// The output-sheet test looks at the first characters of the name.
constexpr std::int32_t kPrefixLength = 3;

}  // namespace

void HandleSheetActivation(const Object& sheet) {
  Procedure frame;
  frame.resumeNext();
  frame.step([] { ScreenUpdatingOff(); });
  Text prefix;
  frame.step([&] { prefix = Left(ToText(sheet[T::Name].get()).get(), kPrefixLength); });
  frame.when(
      [&] { return SameText(prefix.get(), Str(T::OutputSheetPrefix)); },
      [&] {
        // Checking the loaded state first keeps Hide from running on a form that is not loaded.
        frame.when([] { return IsProjectInfoFormLoaded(); },
                   [&] { frame.step([] { ProjectInfoForm()[T::Hide].call(); }); });
      },
      [&] {
        frame.when(
            [&] { return SameText(ToText(sheet[T::Name].get()).get(), Str(T::HomeSheetName)); },
            [&] {
              frame.step([] {
                BSTR name = Str(T::ProjectInfoFormName);
                ShowFormByName(name);
              });
            });
      });
}

}  // namespace torvane::frame
