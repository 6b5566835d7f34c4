/*
 * Answers the host's file picker. Title, InitialView and AllowMultiSelect read and write
 * FileDialogSettings kept on the Application, and every FileDialog and FileDialogList made from
 * that Application shares those settings. Show asks the user driver for files and stores the
 * choice there. Filters and SelectedItems return FileDialogList objects that read the same
 * settings at each call, so a list fetched before Show sees the files chosen later.
 */
#include "application_parts.h"
#include "members.h"

namespace excel {
namespace {

// Index is 1-based: with two selected items, 1 gives the first and 2 the second, while 0 or 3
// fails with kInvalidCall naming the index.
Variant SelectedItem(const FileDialogSettings& settings, const MemberCall& call) {
  const std::int32_t index = LongArgument(call, 0, u"Index");
  if (index < 1 || static_cast<std::size_t>(index) > settings.selectedItems.size())
    automation::Fail(kInvalidCall, u"Invalid procedure call or argument: no selected item " +
                                       automation::Widen(std::to_string(index)));
  return TextValue(settings.selectedItems[static_cast<std::size_t>(index) - 1]);
}

}  // namespace

struct FileDialogMembers {
  // No user driver, a cancelled choice (nullopt) and an empty choice all clear the selected items
  // and return 0; a choice returns -1.
  static Variant Show(FileDialog& dialog) {
    FileDialogSettings& settings = dialog.application_->filePicker_;
    const FileDialogRequest request{3, settings.title, settings.initialView, settings.filters,
                                    settings.allowMultiSelect};
    UserDriver* user = dialog.context().user;
    auto chosen = user != nullptr ? user->ChooseFiles(request) : std::nullopt;
    if (!chosen || chosen->empty()) {
      settings.selectedItems.clear();
      return LongValue(0);
    }
    // The choice is not empty here, so without multi-select only the first file is kept: choosing
    // three files keeps one.
    if (!settings.allowMultiSelect) chosen->resize(1);
    settings.selectedItems = std::move(*chosen);
    return LongValue(-1);
  }

  // SelectedItems with an argument returns the item itself, as SelectedItems(1) does; Filters
  // always returns the list object.
  static Variant List(FileDialog& dialog, const MemberCall& call) {
    const bool filters = call.is(u"Filters");
    if (!filters && call.count() > 0) return SelectedItem(dialog.application_->filePicker_, call);
    auto list = automation::MakeObject<FileDialogList>(
        dialog.application_,
        filters ? FileDialogList::Kind::Filters : FileDialogList::Kind::SelectedItems);
    return ObjectValue(list.get());
  }
};

FileDialog::FileDialog(Ref<Application> application)
    : HostObject(u"FileDialog", application->sharedContext()),
      application_(std::move(application)) {}

Variant FileDialog::Answer(const MemberCall& call) {
  FileDialogSettings& settings = application_->filePicker_;
  if (call.is(u"Title")) {
    if (!call.isPut()) return TextValue(settings.title);
    settings.title = AssignedText(call);
    return Variant();
  }
  if (call.is(u"InitialView")) {
    if (!call.isPut()) return LongValue(settings.initialView);
    const std::int32_t view = AssignedLong(call);
    // A value outside 1 to 9 fails before the setting changes.
    if (view < 1 || view > 9)
      automation::Fail(kInvalidCall, u"Invalid procedure call or argument: InitialView");
    settings.initialView = view;
    return Variant();
  }
  if (call.is(u"AllowMultiSelect")) {
    if (!call.isPut()) return BooleanValue(settings.allowMultiSelect);
    settings.allowMultiSelect = AssignedBoolean(call);
    return Variant();
  }
  // Show, Filters and SelectedItems answer only gets; an assignment to them fails as an unknown
  // member.
  if (!call.isPut()) {
    if (call.is(u"Show")) return FileDialogMembers::Show(*this);
    if (call.is(u"Filters") || call.is(u"SelectedItems"))
      return FileDialogMembers::List(*this, call);
  }
  automation::FailUnknownMember(TypeName(), call.member());
}

FileDialogList::FileDialogList(Ref<Application> application, Kind kind)
    : HostObject(kind == Kind::Filters ? u"FileDialogFilters" : u"FileDialogSelectedItems",
                 application->sharedContext()),
      application_(std::move(application)),
      kind_(kind) {}

// Nothing here can be assigned. Filters answers Clear and Add, SelectedItems answers Item and its
// default member; anything else, such as Item on Filters, fails as unknown.
Variant FileDialogList::Answer(const MemberCall& call) {
  FileDialogSettings& settings = application_->filePicker_;
  if (call.isPut()) automation::FailUnknownMember(TypeName(), call.member());
  if (call.is(u"Count")) {
    const std::size_t size =
        kind_ == Kind::Filters ? settings.filters.size() : settings.selectedItems.size();
    return LongValue(static_cast<std::int32_t>(size));
  }
  if (kind_ == Kind::SelectedItems) {
    if (call.member().empty() || call.is(u"Item")) return SelectedItem(settings, call);
  } else if (call.is(u"Clear")) {
    settings.filters.clear();
    return Variant();
  } else if (call.is(u"Add")) {
    std::u16string description = TextArgument(call, 0, u"Description");
    std::u16string extensions = TextArgument(call, 1, u"Extensions");
    // The description may be empty, but the extensions may not.
    if (extensions.empty())
      automation::Fail(kInvalidCall, u"Invalid procedure call or argument: no extensions");
    settings.filters.emplace_back(std::move(description), std::move(extensions));
    return Variant();
  }
  automation::FailUnknownMember(TypeName(), call.member());
}

}  // namespace excel
