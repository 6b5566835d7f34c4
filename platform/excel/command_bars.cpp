/*
 * Gives scripts command bars and a window whose state lives in the application: each known bar's
 * enabled flag in its commandBars_ map, and the heading display in its flags, so every object made
 * for the same name or window sees the same values.
 */
#include "application_parts.h"
#include "members.h"

namespace excel {

CommandBarCollection::CommandBarCollection(Ref<Application> application)
    : HostObject(u"CommandBars", application->sharedContext()),
      application_(std::move(application)) {}

Variant CommandBarCollection::item(const VARIANT& key) const {
  const std::u16string name = automation::TextOf(key);
  // Only names already in the map are found; a new CommandBar is made on each lookup, carrying the
  // map's own spelling of the name.
  for (const auto& [known, enabled] : application_->commandBars_) {
    if (automation::SameName(known, name)) {
      auto bar = automation::MakeObject<CommandBar>(application_, known);
      return ObjectValue(bar.get());
    }
  }
  automation::Fail(kInvalidCall, u"Invalid procedure call or argument: no command bar " + name);
}

Variant CommandBarCollection::Answer(const MemberCall& call) {
  // Item is read-only; an assignment to it falls through to the unknown-member failure.
  if ((call.member().empty() || call.is(u"Item")) && !call.isPut())
    return item(RequiredArgument(call, 0, u"Index"));
  if (call.is(u"Count"))
    return LongValue(static_cast<std::int32_t>(application_->commandBars_.size()));
  automation::FailUnknownMember(TypeName(), call.member());
}

CommandBar::CommandBar(Ref<Application> application, std::u16string name)
    : HostObject(u"CommandBar", application->sharedContext()),
      application_(std::move(application)),
      name_(std::move(name)) {}

Variant CommandBar::Answer(const MemberCall& call) {
  if (call.is(u"Enabled")) {
    // The name came from the map, so operator[] finds the existing entry rather than adding one,
    // and writing through the reference changes the application's state.
    bool& enabled = application_->commandBars_[name_];
    if (!call.isPut()) return BooleanValue(enabled);
    enabled = AssignedBoolean(call);
    return Variant();
  }
  if (call.is(u"Name") && !call.isPut()) return TextValue(name_);
  automation::FailUnknownMember(TypeName(), call.member());
}

Window::Window(Ref<Application> application)
    : HostObject(u"Window", application->sharedContext()), application_(std::move(application)) {}

Variant Window::Answer(const MemberCall& call) {
  ApplicationFlags& flags = application_->flags();
  if (call.is(u"DisplayHeadings")) {
    if (!call.isPut()) return BooleanValue(flags.displayHeadings);
    flags.displayHeadings = AssignedBoolean(call);
    return Variant();
  }
  automation::FailUnknownMember(TypeName(), call.member());
}

}  // namespace excel
