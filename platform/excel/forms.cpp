/*
 * A user form with its own list of controls, its loaded and visible state, and the form events
 * raised through the context's sink. load adds the form to the workbook's loaded forms and raises
 * Initialize; unload asks QueryClose, then removes it and raises Terminate. show and hide both
 * load first. Once detach clears the workbook, loading fails. FormCollection lists the workbook's
 * loaded forms by 0-based position.
 */
#include "forms.h"

#include "events.h"
#include "members.h"
#include "workbook.h"

namespace excel {

UserForm::UserForm(std::shared_ptr<HostContext> context, Workbook& workbook,
                   std::u16string className)
    : HostObject(className, std::move(context)),
      caption(className),
      workbook_(&workbook),
      className_(className),
      name_(std::move(className)) {}

// The controls are detached so that none keeps a pointer to this form.
UserForm::~UserForm() {
  controls_.detachAll();
  if (workbook_ != nullptr) workbook_->forgetForm(*this);
}

// Drops the workbook and marks the form unloaded and hidden, without raising QueryClose or
// Terminate.
void UserForm::detach() {
  workbook_ = nullptr;
  loaded_ = false;
  visible_ = false;
}

// A control placed in a container must lie on this form, and the container's own addControl places
// it. A control on the form itself is checked against the form's controls and placed with the form
// as both parent and form.
Ref<Control> UserForm::addControl(ControlType type, std::u16string name, Bounds bounds,
                                  Control* container) {
  if (container != nullptr) {
    if (container->form() != this)
      automation::Fail(kHostRefused, u"The container does not lie on this form");
    return container->addControl(type, std::move(name), bounds);
  }
  if (type == ControlType::Page) automation::Fail(kHostRefused, u"Pages lie only on a multi-page");
  CheckNewControlName(controls_, name);
  auto control = automation::MakeObject<Control>(sharedContext(), type, std::move(name), bounds,
                                                 ControlPlace{this, this, nullptr});
  controls_.add(control);
  return control;
}

// Calling it again does nothing. loaded_ is set and the form listed before Initialize, so a
// handler that loads the form again returns at once.
void UserForm::load() {
  if (loaded_) return;
  if (workbook_ == nullptr) FailGone(TypeName());
  loaded_ = true;
  workbook_->addLoadedForm(*this);
  if (EventSink* sink = context().sink) sink->FormInitialize(*this);
}

// Returns false only when QueryClose cancels; a form that is not loaded returns true and raises
// nothing.
bool UserForm::unload(int closeMode) {
  if (!loaded_) return true;
  if (EventSink* sink = context().sink) {
    if (sink->FormQueryClose(*this, closeMode)) return false;
  }
  if (!loaded_) return true;  // the handler unloaded it already
  Ref<UserForm> keep(this);   // the loaded list may hold the last reference
  visible_ = false;
  loaded_ = false;
  activeControl_ = nullptr;
  if (workbook_ != nullptr) workbook_->removeLoadedForm(*this);
  // Terminate comes after the form is hidden, unloaded and removed from the list.
  if (EventSink* sink = context().sink) sink->FormTerminate(*this);
  return true;
}

void UserForm::show() {
  load();
  visible_ = true;
}

// Hide on a form that is not loaded loads it, raising Initialize, and leaves it hidden.
void UserForm::hide() {
  load();
  visible_ = false;
}

struct FormMembers {
  // With an argument it returns the control itself, as Controls(0) or Controls("Name") does.
  static Variant Controls(UserForm& f, const MemberCall& call) {
    auto collection =
        automation::MakeObject<ControlCollection>(f.sharedContext(), Ref<>(&f), f.controls_, false);
    if (call.count() == 0) return ObjectValue(collection.get());
    return ObjectValue(&collection->item(RequiredArgument(call, 0)));
  }
  static Variant Show(UserForm& f, const MemberCall&) {
    f.show();
    return Variant();
  }
  static Variant Hide(UserForm& f, const MemberCall&) {
    f.hide();
    return Variant();
  }
  // The value must lie in 0 to highest: with highest 3, assigning 4 fails and leaves the field
  // unchanged.
  static void SetChoice(std::int32_t& field, std::int32_t highest, const MemberCall& call) {
    const std::int32_t value = AssignedLong(call);
    if (value < 0 || value > highest)
      automation::Fail(kInvalidPropertyValue,
                       u"Invalid property value for " + std::u16string(call.member()));
    field = value;
  }
};

Variant UserForm::Answer(const MemberCall& call) {
  using F = FormMembers;
  // The entry with an empty name makes Controls the default member. Assigning Visible goes through
  // show and hide, so it loads the form.
  static const MemberTable<UserForm> kFormMembers = {
      {u"Name", [](UserForm& f, const MemberCall&) { return TextValue(f.name_); },
       [](UserForm& f, const MemberCall& call) { f.name_ = AssignedText(call); }},
      {u"Caption", [](UserForm& f, const MemberCall&) { return TextValue(f.caption); },
       [](UserForm& f, const MemberCall& call) { f.caption = AssignedText(call); }},
      {u"Visible", [](UserForm& f, const MemberCall&) { return BooleanValue(f.visible_); },
       [](UserForm& f, const MemberCall& call) { AssignedBoolean(call) ? f.show() : f.hide(); }},
      {u"Show", F::Show, nullptr},
      {u"Hide", F::Hide, nullptr},
      {u"Controls", F::Controls, nullptr},
      {u"", F::Controls, nullptr},
      {u"ActiveControl",
       [](UserForm& f, const MemberCall&) { return ObjectValue(f.activeControl_); }, nullptr},
      {u"Left", [](UserForm& f, const MemberCall&) { return NumberValue(f.bounds.left); },
       [](UserForm& f, const MemberCall& call) { f.bounds.left = AssignedNumber(call); }},
      {u"Top", [](UserForm& f, const MemberCall&) { return NumberValue(f.bounds.top); },
       [](UserForm& f, const MemberCall& call) { f.bounds.top = AssignedNumber(call); }},
      {u"Width", [](UserForm& f, const MemberCall&) { return NumberValue(f.bounds.width); },
       [](UserForm& f, const MemberCall& call) { f.bounds.width = AssignedNumber(call); }},
      {u"Height", [](UserForm& f, const MemberCall&) { return NumberValue(f.bounds.height); },
       [](UserForm& f, const MemberCall& call) { f.bounds.height = AssignedNumber(call); }},
      {u"ScrollBars", [](UserForm& f, const MemberCall&) { return LongValue(f.scrollBars); },
       [](UserForm& f, const MemberCall& call) { F::SetChoice(f.scrollBars, 3, call); }},
      {u"ScrollWidth", [](UserForm& f, const MemberCall&) { return NumberValue(f.scrollWidth); },
       [](UserForm& f, const MemberCall& call) { f.scrollWidth = AssignedNumber(call); }},
      {u"ScrollHeight", [](UserForm& f, const MemberCall&) { return NumberValue(f.scrollHeight); },
       [](UserForm& f, const MemberCall& call) { f.scrollHeight = AssignedNumber(call); }},
      {u"StartUpPosition",
       [](UserForm& f, const MemberCall&) { return LongValue(f.startUpPosition); },
       [](UserForm& f, const MemberCall& call) { F::SetChoice(f.startUpPosition, 3, call); }},
  };
  if (auto answer = AnswerFrom(kFormMembers, *this, call)) return std::move(*answer);
  // The controls of a form are members of it by name.
  if (!call.isPut()) {
    // The table is searched first, so a control named like a member, such as Caption, is reached
    // only through Controls. find is case-insensitive and looks inside containers too, so a
    // control in a frame is also a member of the form.
    if (Control* control = controls_.find(call.member())) return ObjectValue(control);
  }
  automation::FailUnknownMember(TypeName(), call.member());
}

// ---- FormCollection ----

FormCollection::FormCollection(std::shared_ptr<HostContext> context, Ref<Workbook> workbook)
    : HostObject(u"Object", std::move(context)), workbook_(std::move(workbook)) {}

// Positions are 0-based in the order of the loaded list: with two loaded forms, 0 and 1 answer and
// 2 fails with kSubscriptOutOfRange.
Variant FormCollection::Answer(const MemberCall& call) {
  const auto& forms = workbook_->loadedForms();
  if (call.is(u"Count")) return LongValue(static_cast<std::int32_t>(forms.size()));
  if (call.is(u"_NewEnum")) {
    std::vector<IDispatch*> all;
    for (const auto& form : forms) all.push_back(form.get());
    return Enumeration(all);
  }
  if ((call.member().empty() || call.is(u"Item")) && !call.isPut()) {
    const std::int32_t index = LongArgument(call, 0, u"Index");
    if (index < 0 || static_cast<std::size_t>(index) >= forms.size())
      automation::Fail(kSubscriptOutOfRange, u"Subscript out of range: no loaded form " +
                                                 automation::Widen(std::to_string(index)));
    return ObjectValue(forms[static_cast<std::size_t>(index)].get());
  }
  automation::FailUnknownMember(TypeName(), call.member());
}

}  // namespace excel
