#include "calculation/logo.h"

#include "calculation/trapped_stretches.h"
#include "frame/program_state.h"
#include "frame/text_assignment.h"
#include "project_info/project_info_state.h"

namespace torvane::calculation {

using namespace host;

namespace {

constexpr std::int16_t kLogoPathRow = 1;
constexpr std::int16_t kLogoPathColumn = 100;  // CV
constexpr std::int32_t kPrefixLength = 3;

// Whether a sheet's name begins "out", whatever the case.
bool TakesLogo(const Object& sheet) {
  const Text name = ToText(sheet[T::Name].get());
  return SameText(LowerCase(Left(name.get(), kPrefixLength).get()).get(),
                  Str(T::LowerCaseOutputPrefix));
}

// Whether there is a picture to put: LogoPath, filled from CV1 when empty,
// names an existing file.
bool FindLogo(Text& logoPath) {
  if (Len(logoPath.get()) == 0) {
    frame::AssignText(logoPath,
                      ToText(frame::Application()[T::Worksheets](T::FormDataSheet)[T::Cells](
                                 kLogoPathRow, kLogoPathColumn)[T::Value]
                                 .get())
                          .get());
  }
  if (Len(logoPath.get()) == 0) return false;
  return Len(FindFileName(TextValue(logoPath.get())).get()) != 0;
}

}  // namespace

void ApplyLogoToOutputSheets() {
  frame::Procedure frame;
  // Any error but that of a shape lookup ends the step without a message.
  TrappedStretches trapped(frame, [] {});
  Text& logoPath = project_info::LogoPath();
  bool found = false;
  trapped.run([&] { found = FindLogo(logoPath); });
  if (!found) return;
  Enumeration enumeration;
  Value element;
  bool more = false;
  trapped.run([&] {
    more = enumeration.start(Object(frame::ThisWorkbook())[T::Worksheets].get(), element);
  });
  while (more && !trapped.failed()) {
    Object sheet;
    bool takesLogo = false;
    trapped.run([&] {
      sheet = Object::FromValue(element);
      takesLogo = TakesLogo(sheet);
    });
    if (trapped.failed()) break;
    if (takesLogo) {
      Object shape;
      frame.resumeNext();
      frame.step([&] { shape = sheet[T::Shapes](T::LogoShape).object(); });
      trapped.run([&] {
        if (!shape.isNothing())
          shape[T::Fill][T::UserPicture](Arg::StringRef(logoPath.address())).call();
      });
    }
    trapped.run([&] { more = enumeration.next(element); });
  }
}

}  // namespace torvane::calculation
