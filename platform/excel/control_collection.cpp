/*
 * Exposes a control list to scripts as a Controls collection: members rebuilds the list of
 * controls on each call, and Count, For Each and Item all read from it.
 */
#include "controls.h"
#include "members.h"

namespace excel {

ControlCollection::ControlCollection(std::shared_ptr<HostContext> context, Ref<> owner,
                                     const ControlList& list, bool pagesOnly)
    : HostObject(u"Controls", std::move(context)),
      owner_(std::move(owner)),
      list_(list),
      pagesOnly_(pagesOnly) {}

// A multi-page's collection holds only its direct pages; any other holds every control below, each
// followed by its own descendants, with page controls skipped but their contents kept.
std::vector<Control*> ControlCollection::members() const {
  std::vector<Control*> members;
  if (pagesOnly_) {
    for (const auto& page : list_.items()) members.push_back(page.get());
  } else {
    list_.collect(members, false);
  }
  return members;
}

Control& ControlCollection::item(const VARIANT& input) const {
  VARIANT scratch;
  const VARIANT& key = automation::Dereferenced(input, scratch);
  const std::vector<Control*> all = members();
  if (key.vt == VT_BSTR) {
    for (Control* control : all) {
      if (automation::SameName(control->name(), automation::View(key.bstrVal))) return *control;
    }
    automation::Fail(kItemNotFound, u"Could not find the specified object: " +
                                        std::u16string(automation::View(key.bstrVal)));
  }
  // Numbers count from 0 here, unlike Collection: with three controls 2 is the last and 3 fails.
  const std::int32_t index = automation::LongOf(key);
  if (index < 0 || static_cast<std::size_t>(index) >= all.size())
    automation::Fail(kItemNotFound, u"Could not find the specified object: item " +
                                        automation::Widen(std::to_string(index)));
  return *all[static_cast<std::size_t>(index)];
}

Variant ControlCollection::Answer(const MemberCall& call) {
  if (call.is(u"Count")) return LongValue(static_cast<std::int32_t>(members().size()));
  if (call.is(u"_NewEnum")) {
    const std::vector<Control*> all = members();
    return Enumeration(std::vector<IDispatch*>(all.begin(), all.end()));
  }
  // Item is read-only, and both a name and a number end in kItemNotFound when nothing matches.
  if ((call.member().empty() || call.is(u"Item")) && !call.isPut())
    return ObjectValue(&item(RequiredArgument(call, 0)));
  automation::FailUnknownMember(TypeName(), call.member());
}

}  // namespace excel
