// The smaller objects of the application: its command bars, its window, the
// file dialog with its filters and selected items, and WorksheetFunction.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "application.h"

namespace excel {

// CommandBars: Item(name) or the default member; an unknown bar is error 5.
class TORVANE_PLATFORM_API CommandBarCollection final : public HostObject {
 public:
  explicit CommandBarCollection(Ref<Application> application);
  Variant item(const VARIANT& key) const;

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  Ref<Application> application_;
};

class TORVANE_PLATFORM_API CommandBar final : public HostObject {
 public:
  CommandBar(Ref<Application> application, std::u16string name);
  std::u16string RecordedName() const override { return name_; }

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  Ref<Application> application_;
  std::u16string name_;
};

// ActiveWindow: DisplayHeadings.
class TORVANE_PLATFORM_API Window final : public HostObject {
 public:
  explicit Window(Ref<Application> application);

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  Ref<Application> application_;
};

// FileDialog(3): Title, InitialView, Filters, AllowMultiSelect, Show (answered
// by the user: -1 when files were chosen, 0 when cancelled), SelectedItems.
class TORVANE_PLATFORM_API FileDialog final : public HostObject {
 public:
  explicit FileDialog(Ref<Application> application);

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  friend struct FileDialogMembers;
  Ref<Application> application_;
};

// FileDialog.Filters (Clear, Add, Count, Item) and FileDialog.SelectedItems
// (Count, Item from 1): one class, two views of the dialog's settings.
class TORVANE_PLATFORM_API FileDialogList final : public HostObject {
 public:
  enum class Kind { Filters, SelectedItems };
  FileDialogList(Ref<Application> application, Kind kind);

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  Ref<Application> application_;
  Kind kind_;
};

// WorksheetFunction: And, Ceiling, Fixed, computed as the host computes them;
// a result the host gives as an error value (#VALUE!, #NUM!) is error 1004.
class TORVANE_PLATFORM_API WorksheetFunction final : public HostObject {
 public:
  explicit WorksheetFunction(std::shared_ptr<HostContext> context);

 protected:
  Variant Answer(const MemberCall& call) override;
};

// The worksheet functions themselves; nothing when the host's answer is an error value.
TORVANE_PLATFORM_API std::optional<bool> WorksheetAnd(std::span<const VARIANT> values);
TORVANE_PLATFORM_API std::optional<double> WorksheetCeiling(double number, double significance);
TORVANE_PLATFORM_API std::optional<std::u16string> WorksheetFixed(double number,
                                                                  std::int32_t decimals,
                                                                  bool noCommas);

}  // namespace excel
