#include "project_info/validation.h"

#include <array>

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "frame/text_assignment.h"
#include "project_info/default_form.h"
#include "project_info/project_info_state.h"
#include "services/messages.h"
#include "services/refocus.h"
#include "services/services_state.h"

namespace torvane::project_info {

using namespace host;

namespace {

// The characters that a member designation must not contain, in the order in
// which the message lists them.
constexpr std::array<TextId, 9> kForbiddenCharacters = {
    T::FolderSeparator,   T::ForbiddenSlash,        T::ForbiddenColon,
    T::ForbiddenAsterisk, T::ForbiddenQuestionMark, T::ForbiddenDoubleQuote,
    T::ForbiddenLessThan, T::ForbiddenGreaterThan,  T::ForbiddenBar};

constexpr TextId kRevisionChecks[] = {T::Revision1CheckBox, T::Revision2CheckBox,
                                      T::Revision3CheckBox};
constexpr TextId kRevisionNumbers[] = {T::Revision1NumberBox, T::Revision2NumberBox,
                                       T::Revision3NumberBox};

Value Property(const Object& form, TextId control, TextId property) {
  return form[control][property].get();
}

bool IsTicked(const Object& form, std::size_t row) {
  return Equal(Property(form, kRevisionChecks[row], T::Value), Value::FromBoolean(true));
}

bool IsUnticked(const Object& form, std::size_t row) {
  return Equal(Property(form, kRevisionChecks[row], T::Value), Value::FromBoolean(false));
}

// Both boxes are read, whatever the first gives.
bool TickedWhileEarlierIsNot(const Object& form, std::size_t row, std::size_t earlier) {
  const bool ticked = IsTicked(form, row);
  const bool earlierUnticked = IsUnticked(form, earlier);
  return ticked && earlierUnticked;
}

bool NumberValueIsEmpty(const Object& form, std::size_t row) {
  return Equal(Property(form, kRevisionNumbers[row], T::Value), TextValue(Str(T::Empty)));
}

// The number of row `later` minus that of row `earlier` is 1; an error (a
// number that is not a number) raises.
bool NumbersFollowOn(const Object& form, std::size_t earlier, std::size_t later) {
  const Value difference = Subtract(Property(form, kRevisionNumbers[later], T::Value),
                                    Property(form, kRevisionNumbers[earlier], T::Value));
  return Equal(difference, Value::FromLong(1));
}

// Evaluates every part, as the one condition it is: any forbidden character
// found, or a first or last character outside A-Z, a-z, 0-9.
bool DesignationFails(BSTR designation) {
  const Value text = TextValue(designation);
  bool found = false;
  for (TextId character : kForbiddenCharacters)
    found = (Find(text, TextValue(Str(character))) > 0) || found;
  const bool firstFits = Like(Left(designation, 1).get(), Str(T::AlphanumericPattern));
  const bool lastFits = Like(Right(designation, 1).get(), Str(T::AlphanumericPattern));
  return found || !(firstFits && lastFits);
}

// The revision rules in order; the first that fails ends them. An error while
// a rule is evaluated fails that rule.
bool RevisionTableFails(const Object& form) {
  const auto rules = {
      // A ticked row without a number.
      +[](const Object& f) {
        bool fails = false;
        for (std::size_t row = 0; row < 3; ++row) {
          const bool ticked = IsTicked(f, row);
          const bool numberless =
              SameText(ToText(Property(f, kRevisionNumbers[row], T::Text)).get(), Str(T::Empty));
          fails = (ticked && numberless) || fails;
        }
        return fails;
      },
      +[](const Object& f) { return TickedWhileEarlierIsNot(f, 1, 0); },
      +[](const Object& f) { return TickedWhileEarlierIsNot(f, 2, 0); },
      +[](const Object& f) { return TickedWhileEarlierIsNot(f, 2, 1); },
      +[](const Object& f) { return !NumberValueIsEmpty(f, 1) && !NumbersFollowOn(f, 0, 1); },
      +[](const Object& f) { return NumberValueIsEmpty(f, 1) && !NumberValueIsEmpty(f, 2); },
      +[](const Object& f) { return !NumberValueIsEmpty(f, 2) && !NumbersFollowOn(f, 1, 2); },
  };
  for (const auto rule : rules) {
    try {
      if (rule(form)) return true;
    } catch (const HostError&) {
      return true;
    }
  }
  return false;
}

}  // namespace

void ValidateProjectInfo(FormInstanceRecord* record) {
  const Object form = FormOf(record);
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  frame.step([] { frame::InitialiseMessageStyles(); });
  frame::InputErrorFlag() = 0;
  Text designation;
  frame.step(
      [&] { designation = Trim(ToText(Property(form, T::MemberDesignationBox, T::Value)).get()); });
  if (!SameText(designation.get(), Str(T::Empty))) {
    bool failed = true;  // an error in the test counts as a failure
    frame.step([&] { failed = DesignationFails(designation.get()); });
    if (failed) {
      frame::InputErrorFlag() = 1;
      frame::MessageText() = TextValue(Str(T::DesignationMessage));
      frame.step([&] {
        frame::ShowMessageAndRefocusB(frame::MessageText().get(),
                                      frame::MessageStyles().StyleInfoOkCancel.get(),
                                      form[T::MemberDesignationBox].object());
      });
      return;
    }
  }
  if (RevisionTableFails(form)) {
    frame::InputErrorFlag() = 1;
    frame.step([] {
      frame::AssignText(ValidationMessageStyle(), ToText(frame::MessageStyles().StyleInfo).get());
    });
    frame::MessageText() = TextValue(Str(T::RevisionTableMessage));
  }
  if (frame::InputErrorFlag() == 1) {
    frame.step([&] {
      frame::ShowMessageFocusDefault(form, frame::MessageText().get(),
                                     TextValue(ValidationMessageStyle().get()).get());
    });
  }
}

}  // namespace torvane::project_info
