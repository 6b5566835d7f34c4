// User forms: a form of a given class (the class name is its type name, such
// as "fmProInf"), its controls, its life cycle (load with Initialize, unload
// with QueryClose and Terminate), and the collection of the loaded forms.
#pragma once

#include <string>
#include <vector>

#include "controls.h"

namespace excel {

class Workbook;

class TORVANE_PLATFORM_API UserForm final : public HostObject {
 public:
  UserForm(std::shared_ptr<HostContext> context, Workbook& workbook, std::u16string className);
  ~UserForm() override;

  const std::u16string& className() const { return className_; }
  const std::u16string& name() const { return name_; }
  std::u16string RecordedName() const override { return name_; }
  Workbook* workbook() const { return workbook_; }

  std::u16string caption;
  Bounds bounds{0, 0, 240, 180};
  std::int32_t scrollBars = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both
  double scrollWidth = 0;
  double scrollHeight = 0;
  std::int32_t startUpPosition = 1;  // 0 manual, 1 centre on the owner

  // Adds a control to the form, or to a container control of the form.
  Ref<Control> addControl(ControlType type, std::u16string name, Bounds bounds = {},
                          Control* container = nullptr);
  const ControlList& controls() const { return controls_; }
  Control* control(std::u16string_view name) const { return controls_.find(name); }
  Control* activeControl() const { return activeControl_; }

  bool loaded() const { return loaded_; }
  bool visible() const { return visible_; }
  // Loads the form: it joins the workbook's loaded forms and Initialize is
  // raised. Nothing when it is loaded already.
  void load();
  // Unloads the form: QueryClose with closeMode (0 the form's close control, 1
  // code) may cancel; otherwise the form is hidden, leaves the loaded forms and
  // Terminate is raised. Returns false when the unload was cancelled.
  bool unload(int closeMode = 1);
  // Show and Hide load the form first when it is not loaded.
  void show();
  void hide();

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  friend class Control;
  friend struct FormMembers;
  friend class Workbook;
  void setActiveControl(Control* control) { activeControl_ = control; }
  void detach();

  Workbook* workbook_;
  std::u16string className_;
  std::u16string name_;
  ControlList controls_;
  Control* activeControl_ = nullptr;
  bool loaded_ = false;
  bool visible_ = false;
};

// The workbook's loaded forms, in the order they were loaded: Count, Item (by
// 0-based position), the default member and For Each. The host workbook hands
// it to the library as its form collection.
class TORVANE_PLATFORM_API FormCollection final : public HostObject {
 public:
  FormCollection(std::shared_ptr<HostContext> context, Ref<Workbook> workbook);

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  Ref<Workbook> workbook_;
};

}  // namespace excel
