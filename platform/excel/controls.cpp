/*
 * Models the controls of forms and sheets: ControlList holds a tree of controls searched and
 * collected depth-first, Control keeps one control's state and children, and Control::Answer
 * serves script members from a table filtered by a bitmask of control kinds. Each control records
 * its place, that is its parent, form and sheet; events reach the context's sink only while a form
 * or sheet is set, and detach clears the place through a whole subtree. New names are checked
 * against the whole tree of the form or sheet, and setters raise Change or Click only when the
 * value changes.
 */
#include "controls.h"

#include <array>

#include "events.h"
#include "forms.h"
#include "members.h"
#include "worksheet.h"

namespace excel {
namespace {

using automation::SameName;

// TypeNameOf indexes this array by the ControlType value, so the order must follow the enum.
constexpr std::array<std::u16string_view, 9> kTypeNames = {
    u"TextBox", u"CheckBox", u"ComboBox",  u"CommandButton", u"Image",
    u"Label",   u"Frame",    u"MultiPage", u"Page"};

constexpr unsigned Bit(ControlType type) {
  return 1u << static_cast<unsigned>(type);
}
// The low nine bits, one for each entry of kTypeNames.
constexpr unsigned kAll = 0x1FF;
constexpr unsigned kTextual = Bit(ControlType::TextBox) | Bit(ControlType::ComboBox);
constexpr unsigned kCaptioned = Bit(ControlType::CheckBox) | Bit(ControlType::CommandButton) |
                                Bit(ControlType::Label) | Bit(ControlType::Frame) |
                                Bit(ControlType::Page);
constexpr unsigned kContainers =
    Bit(ControlType::Frame) | Bit(ControlType::MultiPage) | Bit(ControlType::Page);
constexpr unsigned kCombo = Bit(ControlType::ComboBox);
// Labels, images and pages never take the focus; every other kind may.
constexpr unsigned kFocusable =
    kAll & ~(Bit(ControlType::Label) | Bit(ControlType::Image) | Bit(ControlType::Page));

// Reads a 0-based index argument at `position` and fails unless it lies below `size`: for two list
// items 0 and 1 pass, 2 fails.
std::int32_t IndexWithin(const MemberCall& call, std::size_t size, std::size_t position = 0) {
  const std::int32_t index = LongArgument(call, position, u"Index");
  if (index < 0 || static_cast<std::size_t>(index) >= size)
    automation::Fail(kInvalidCall, u"Invalid argument: no item at position " +
                                       automation::Widen(std::to_string(index)));
  return index;
}

}  // namespace

std::u16string_view TypeNameOf(ControlType type) {
  return kTypeNames[static_cast<std::size_t>(type)];
}

// ---- ControlList ----

Control* ControlList::find(std::u16string_view name) const {
  // Depth-first: a control's own name is checked before its children, and those before its later
  // siblings, so the first match in that order wins.
  for (const auto& control : items_) {
    if (SameName(control->name(), name)) return control.get();
    if (Control* inner = control->children().find(name)) return inner;
  }
  return nullptr;
}

void ControlList::collect(std::vector<Control*>& into, bool withPages) const {
  for (const auto& control : items_) {
    // Without withPages a page itself is skipped, but its children are still collected.
    if (withPages || control->type() != ControlType::Page) into.push_back(control.get());
    control->children().collect(into, withPages);
  }
}

// Control::detach recurses into each child, so this clears the whole subtree.
void ControlList::detachAll() {
  for (const auto& control : items_) control->detach();
}

// The name is looked up in the whole tree of `root`, nested containers included.
void CheckNewControlName(const ControlList& root, std::u16string_view name) {
  if (name.empty()) automation::Fail(kHostRefused, u"A control needs a name");
  if (root.find(name) != nullptr)
    automation::Fail(kHostRefused, u"The name " + std::u16string(name) + u" is already taken");
}

// ---- Control ----

Control::Control(std::shared_ptr<HostContext> context, ControlType type, std::u16string name,
                 Bounds bounds, ControlPlace place)
    : HostObject(std::u16string(TypeNameOf(type)), std::move(context)),
      type_(type),
      name_(std::move(name)),
      bounds_(bounds),
      place_(place) {
  // The kinds in kCaptioned start with their name as caption.
  if (type_ == ControlType::CheckBox || type_ == ControlType::CommandButton ||
      type_ == ControlType::Label || type_ == ControlType::Frame || type_ == ControlType::Page)
    caption_ = name_;
}

void Control::raise(std::u16string_view event) {
  // A detached control raises no events, nor does any control when the context has no sink.
  if (place_.form == nullptr && place_.sheet == nullptr) return;
  if (EventSink* sink = context().sink) sink->ControlEvent(*this, event);
}

void Control::setText(std::u16string text) {
  // Assigning the same text raises no Change event.
  if (text == text_) return;
  text_ = std::move(text);
  raise(u"Change");
}

void Control::setChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  raise(u"Click");
}

void Control::click() {
  // A check box click toggles the box, and setChecked raises Click; other kinds raise Click
  // directly.
  if (type_ == ControlType::CheckBox) {
    setChecked(!checked_);
  } else {
    raise(u"Click");
  }
}

void Control::addItem(std::u16string item, std::optional<std::size_t> position) {
  const std::size_t at = position.value_or(items_.size());
  // A position equal to the item count appends; one beyond it fails.
  if (at > items_.size())
    automation::Fail(kInvalidCall, u"Invalid argument: no list position " +
                                       automation::Widen(std::to_string(at)));
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
}

std::int32_t Control::listIndex() const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // The first item equal to the text wins, compared exactly: with items a, b, a and text a the
    // result is 0, and text in no item gives -1.
    if (items_[i] == text_) return static_cast<std::int32_t>(i);
  }
  return -1;
}

bool Control::isContainer() const {
  return (Bit(type_) & kContainers) != 0;
}

bool Control::hasFocus() const {
  // A control on a form is judged by the form alone, even when a sheet is also set.
  if (place_.form != nullptr) return place_.form->activeControl() == this;
  if (place_.sheet != nullptr) return place_.sheet->activeControl() == this;
  return false;
}

Ref<Control> Control::addControl(ControlType type, std::u16string name, Bounds bounds) {
  if (!isContainer())
    automation::Fail(kHostRefused,
                     u"A " + std::u16string(TypeNameOf(type_)) + u" holds no controls");
  // A multi-page accepts only pages, and a page may be added only to a multi-page.
  if ((type_ == ControlType::MultiPage) != (type == ControlType::Page))
    automation::Fail(kHostRefused, u"A multi-page holds pages, and pages lie only on a multi-page");
  if (place_.form != nullptr) CheckNewControlName(place_.form->controls(), name);
  if (place_.sheet != nullptr) CheckNewControlName(place_.sheet->controls(), name);
  // Checked even when neither a form nor a sheet is set.
  CheckNewControlName(children_, name);
  // The new control's parent is this one, and it shares this control's form and sheet.
  auto control = automation::MakeObject<Control>(sharedContext(), type, std::move(name), bounds,
                                                 ControlPlace{this, place_.form, place_.sheet});
  children_.add(control);
  return control;
}

Ref<Control> Control::copyTo(ControlPlace place) const {
  // Fields are set directly, so copying raises no events and checks no names; each child is copied
  // with the copy as its parent.
  auto copy = automation::MakeObject<Control>(sharedContext(), type_, name_, bounds_, place);
  copy->text_ = text_;
  copy->caption_ = caption_;
  copy->checked_ = checked_;
  copy->enabled_ = enabled_;
  copy->visible_ = visible_;
  copy->items_ = items_;
  copy->selectedPage_ = selectedPage_;
  for (const auto& child : children_.items())
    copy->children_.add(child->copyTo({copy.get(), place.form, place.sheet}));
  return copy;
}

void Control::detach() {
  // With the place cleared, raise does nothing, focus fails as gone and Parent fails.
  place_ = {};
  children_.detachAll();
}

void Control::rename(std::u16string name) {
  // A new spelling of the same name skips the check, which would otherwise find the control itself
  // and refuse.
  if (SameName(name, name_)) {
    name_ = std::move(name);
    return;
  }
  if (place_.form != nullptr) CheckNewControlName(place_.form->controls(), name);
  if (place_.sheet != nullptr) CheckNewControlName(place_.sheet->controls(), name);
  name_ = std::move(name);
}

void Control::focus() {
  if (!visible_ || !enabled_ || (Bit(type_) & kFocusable) == 0)
    automation::Fail(kCannotTakeFocus,
                     u"Can't move focus to the control " + name_ +
                         u" because it is invisible, not enabled, or of a type that does not "
                         u"accept the focus");
  // A form must be shown to take the focus; a sheet has no such check.
  if (place_.form != nullptr) {
    if (!place_.form->visible())
      automation::Fail(kCannotTakeFocus,
                       u"Can't move focus to the control " + name_ + u": its form is not shown");
    place_.form->setActiveControl(this);
  } else if (place_.sheet != nullptr) {
    place_.sheet->setActiveControl(this);
  } else {
    FailGone(TypeName());
  }
}

struct ControlMember {
  unsigned types;
  Member<Control> member;
};

// Bodies of members too long to write inline in the table in Answer.
struct ControlMembers {
  static Variant Parent(Control& c, const MemberCall&) {
    // A control with no parent recorded is reported as gone.
    if (c.place_.parent == nullptr) FailGone(c.TypeName());
    return ObjectValue(c.place_.parent);
  }
  static Variant Controls(Control& c, const MemberCall& call) {
    // A fresh collection each call, pages only for a multi-page; with an argument, the matching
    // control is returned instead of the collection.
    auto collection = automation::MakeObject<ControlCollection>(
        c.sharedContext(), Ref<>(&c), c.children_, c.type_ == ControlType::MultiPage);
    if (call.count() == 0) return ObjectValue(collection.get());
    return ObjectValue(&collection->item(RequiredArgument(call, 0)));
  }
  static Variant Value(Control& c, const MemberCall&) {
    switch (c.type_) {
      case ControlType::CheckBox:
        return BooleanValue(c.checked_);
      case ControlType::CommandButton:
        // A command button's Value always reads False, and an assignment to it is ignored.
        return BooleanValue(false);
      case ControlType::MultiPage:
        // A multi-page's Value is the 0-based index of its selected page.
        return LongValue(c.selectedPage_);
      default:
        return TextValue(c.text_);
    }
  }
  static void SetValue(Control& c, const MemberCall& call) {
    switch (c.type_) {
      case ControlType::CheckBox:
        c.setChecked(AssignedBoolean(call));
        break;
      case ControlType::MultiPage: {
        const std::int32_t page = AssignedLong(call);
        // With three pages, 0 to 2 are accepted and 3 fails; the choice raises no event.
        if (page < 0 || static_cast<std::size_t>(page) >= c.children_.items().size())
          automation::Fail(kInvalidPropertyValue, u"Invalid property value: no such page");
        c.selectedPage_ = page;
        break;
      }
      case ControlType::CommandButton:
        break;
      default:
        c.setText(AssignedText(call));
    }
  }
  static void SetListIndex(Control& c, const MemberCall& call) {
    const std::int32_t index = AssignedLong(call);
    // -1 empties the text; the new text goes through setText, so Change is raised when it differs.
    if (index < -1 || index >= static_cast<std::int32_t>(c.items_.size()))
      automation::Fail(kInvalidPropertyValue, u"Invalid property value: no list item " +
                                                  automation::Widen(std::to_string(index)));
    c.setText(index < 0 ? std::u16string() : c.items_[static_cast<std::size_t>(index)]);
  }
  static Variant AddItem(Control& c, const MemberCall& call) {
    const VARIANT* position = OptionalArgument(call, 1, u"pvargIndex");
    std::optional<std::size_t> at;
    if (position != nullptr) {
      const std::int32_t index = automation::LongOf(*position);
      // Only negatives fail here; a position past the end fails in addItem.
      if (index < 0) automation::Fail(kInvalidCall, u"Invalid argument: a negative list position");
      at = static_cast<std::size_t>(index);
    }
    c.addItem(TextArgument(call, 0, u"pvargItem"), at);
    return Variant();
  }
};

namespace {

// The member a kind answers for the empty name: Value, Caption or Controls.
std::u16string_view DefaultMember(ControlType type) {
  switch (type) {
    case ControlType::Label:
      return u"Caption";
    case ControlType::Frame:
    case ControlType::Page:
      return u"Controls";
    case ControlType::Image:
      // An image has no default member: the empty name then matches no row and the call fails as
      // unknown.
      return {};
    default:
      return u"Value";
  }
}

}  // namespace

Variant Control::Answer(const MemberCall& call) {
  using M = ControlMembers;
  // Built once; Answer scans it in order, and the first row whose mask holds this kind and whose
  // name matches answers.
  static const ControlMember kControlMembers[] = {
      {kAll,
       {u"Name", [](Control& c, const MemberCall&) { return TextValue(c.name_); },
        [](Control& c, const MemberCall& call) { c.rename(AssignedText(call)); }}},
      {kAll,
       {u"Visible", [](Control& c, const MemberCall&) { return BooleanValue(c.visible_); },
        [](Control& c, const MemberCall& call) { c.visible_ = AssignedBoolean(call); }}},
      {kAll,
       {u"Enabled", [](Control& c, const MemberCall&) { return BooleanValue(c.enabled_); },
        [](Control& c, const MemberCall& call) { c.enabled_ = AssignedBoolean(call); }}},
      {kAll,
       {u"Left", [](Control& c, const MemberCall&) { return NumberValue(c.bounds_.left); },
        [](Control& c, const MemberCall& call) { c.bounds_.left = AssignedNumber(call); }}},
      {kAll,
       {u"Top", [](Control& c, const MemberCall&) { return NumberValue(c.bounds_.top); },
        [](Control& c, const MemberCall& call) { c.bounds_.top = AssignedNumber(call); }}},
      {kAll,
       {u"Width", [](Control& c, const MemberCall&) { return NumberValue(c.bounds_.width); },
        [](Control& c, const MemberCall& call) { c.bounds_.width = AssignedNumber(call); }}},
      {kAll,
       {u"Height", [](Control& c, const MemberCall&) { return NumberValue(c.bounds_.height); },
        [](Control& c, const MemberCall& call) { c.bounds_.height = AssignedNumber(call); }}},
      {kAll, {u"Parent", M::Parent, nullptr}},
      {kAll, {u"Object", [](Control& c, const MemberCall&) { return ObjectValue(&c); }, nullptr}},
      {kAll,
       {u"SetFocus",
        [](Control& c, const MemberCall&) {
          c.focus();
          return Variant();
        },
        nullptr}},
      {kAll,
       {u"Activate",
        [](Control& c, const MemberCall&) {
          c.focus();
          return Variant();
        },
        nullptr}},
      {kTextual,
       {u"Text", [](Control& c, const MemberCall&) { return TextValue(c.text_); },
        [](Control& c, const MemberCall& call) { c.setText(AssignedText(call)); }}},
      {kTextual | Bit(ControlType::CheckBox) | Bit(ControlType::CommandButton) |
           Bit(ControlType::MultiPage),
       {u"Value", M::Value, M::SetValue}},
      {kCaptioned,
       {u"Caption", [](Control& c, const MemberCall&) { return TextValue(c.caption_); },
        [](Control& c, const MemberCall& call) { c.caption_ = AssignedText(call); }}},
      {kContainers, {u"Controls", M::Controls, nullptr}},
      {Bit(ControlType::MultiPage), {u"Pages", M::Controls, nullptr}},
      {kCombo, {u"AddItem", M::AddItem, nullptr}},
      {kCombo,
       {u"Clear",
        [](Control& c, const MemberCall&) {
          c.clearItems();
          return Variant();
        },
        nullptr}},
      {kCombo,
       {u"ListCount",
        [](Control& c, const MemberCall&) {
          return LongValue(static_cast<std::int32_t>(c.items_.size()));
        },
        nullptr}},
      {kCombo,
       {u"ListIndex", [](Control& c, const MemberCall&) { return LongValue(c.listIndex()); },
        M::SetListIndex}},
      {kCombo,
       {u"List",
        [](Control& c, const MemberCall& call) {
          return TextValue(c.items_[static_cast<std::size_t>(IndexWithin(call, c.items_.size()))]);
        },
        [](Control& c, const MemberCall& call) {
          c.items_[static_cast<std::size_t>(IndexWithin(call, c.items_.size()))] =
              AssignedText(call);
        }}},
      {kCombo,
       {u"RemoveItem",
        [](Control& c, const MemberCall& call) {
          // The text is left as it is; ListIndex is recomputed from it on each read, so it may
          // change or become -1.
          c.items_.erase(c.items_.begin() + IndexWithin(call, c.items_.size()));
          return Variant();
        },
        nullptr}},
  };
  // An empty member name means the kind's default member, such as Caption for a label.
  const std::u16string_view member = call.member().empty() ? DefaultMember(type_) : call.member();
  for (const ControlMember& entry : kControlMembers) {
    // Controls and Pages both reach M::Controls, which gives only pages for a multi-page whichever
    // name is used.
    if ((entry.types & Bit(type_)) == 0 || !SameName(entry.member.name, member)) continue;
    if (call.isPut()) {
      // A row without a writer refuses assignment as read-only; a write returns Empty.
      if (entry.member.write == nullptr) FailReadOnly(TypeName(), entry.member.name);
      entry.member.write(*this, call);
      return Variant();
    }
    if (entry.member.read == nullptr) FailReadOnly(TypeName(), entry.member.name);
    return entry.member.read(*this, call);
  }
  automation::FailUnknownMember(TypeName(), call.member());
}

}  // namespace excel
