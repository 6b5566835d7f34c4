// The controls of forms and sheets: text boxes, check boxes, combo boxes,
// buttons, images, labels, and the containers Frame, MultiPage and Page. One
// class answers for every kind; a table says which members each kind has.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"
#include "host_object.h"

namespace excel {

class Control;
class UserForm;
class Worksheet;

enum class ControlType {
  TextBox,
  CheckBox,
  ComboBox,
  CommandButton,
  Image,
  Label,
  Frame,
  MultiPage,
  Page
};

// The type name the host reports: "TextBox", "CheckBox", ...
TORVANE_PLATFORM_API std::u16string_view TypeNameOf(ControlType type);

// The controls that a form, a sheet or a container control holds directly, in
// the order they were added.
class TORVANE_PLATFORM_API ControlList {
 public:
  const std::vector<Ref<Control>>& items() const { return items_; }
  // The control of that name (case-insensitive), at this level or below.
  Control* find(std::u16string_view name) const;
  // Depth first, each control before the controls it holds. The pages of a
  // multi-page are not listed (the host's Controls lists the controls on
  // them), unless `withPages`.
  void collect(std::vector<Control*>& into, bool withPages) const;

 private:
  friend class Control;
  friend class UserForm;
  friend class Worksheet;
  void add(Ref<Control> control) { items_.push_back(std::move(control)); }
  void detachAll();

  std::vector<Ref<Control>> items_;
};

// Where a control lives: its parent object (form, sheet, frame, page or
// multi-page), and the form or sheet at the top.
struct ControlPlace {
  IDispatch* parent = nullptr;
  UserForm* form = nullptr;
  Worksheet* sheet = nullptr;
};

class TORVANE_PLATFORM_API Control final : public HostObject {
 public:
  Control(std::shared_ptr<HostContext> context, ControlType type, std::u16string name,
          Bounds bounds, ControlPlace place);

  ControlType type() const { return type_; }
  const std::u16string& name() const { return name_; }
  std::u16string RecordedName() const override { return name_; }
  IDispatch* parent() const { return place_.parent; }
  UserForm* form() const { return place_.form; }
  Worksheet* sheet() const { return place_.sheet; }

  // Text boxes and combo boxes: their text; other kinds: the caption.
  const std::u16string& text() const {
    return type_ == ControlType::TextBox || type_ == ControlType::ComboBox ? text_ : caption_;
  }
  // Raises Change when the text changes.
  void setText(std::u16string text);
  bool checked() const { return checked_; }
  // Raises Click when the value changes.
  void setChecked(bool checked);
  const std::u16string& caption() const { return caption_; }
  void setCaption(std::u16string caption) { caption_ = std::move(caption); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  Bounds& bounds() { return bounds_; }
  const Bounds& bounds() const { return bounds_; }

  // Combo boxes: the list and the position of the text in it (-1: none).
  const std::vector<std::u16string>& listItems() const { return items_; }
  void addItem(std::u16string item, std::optional<std::size_t> position = std::nullopt);
  void clearItems() { items_.clear(); }
  std::int32_t listIndex() const;
  // Multi-pages: the selected page.
  std::int32_t selectedPage() const { return selectedPage_; }

  // The user clicks the control: a check box toggles (and raises Click through
  // its change); every other kind raises Click.
  void click();
  // The control has the focus of its form or sheet.
  bool hasFocus() const;

  // Containers (Frame, MultiPage, Page): the controls they hold. A multi-page
  // holds pages only.
  bool isContainer() const;
  const ControlList& children() const { return children_; }
  Ref<Control> addControl(ControlType type, std::u16string name, Bounds bounds = {});

  // A copy of the control and everything it holds, placed in `place`.
  Ref<Control> copyTo(ControlPlace place) const;
  // Forgets its place (its form or sheet went away), with everything it holds.
  void detach();

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  friend struct ControlMembers;
  friend struct WorkbookFile;
  void focus();
  void rename(std::u16string name);
  void raise(std::u16string_view event);

  ControlType type_;
  std::u16string name_;
  Bounds bounds_;
  ControlPlace place_;
  std::u16string text_;
  std::u16string caption_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  std::vector<std::u16string> items_;
  std::int32_t selectedPage_ = 0;
  ControlList children_;
};

// Checks that `name` can be given to a new control beside the controls of
// `root`: not empty, not taken (case-insensitive). Error 1004 otherwise.
TORVANE_PLATFORM_API void CheckNewControlName(const ControlList& root, std::u16string_view name);

// The host's Controls collection of a form or container: Count, Item (by
// 0-based position or by name), the default member, For Each.
class TORVANE_PLATFORM_API ControlCollection final : public HostObject {
 public:
  // `owner` keeps the form, sheet or control that holds `list` alive.
  ControlCollection(std::shared_ptr<HostContext> context, Ref<> owner, const ControlList& list,
                    bool pagesOnly);
  std::vector<Control*> members() const;
  // By 0-based position or by name (case-insensitive); an error when there is none.
  Control& item(const VARIANT& key) const;

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  Ref<> owner_;
  const ControlList& list_;
  bool pagesOnly_;
};

}  // namespace excel
