// A worksheet: its name and visibility, its cells, the controls embedded in it
// (reached as members of the sheet by name), its shapes and page layout. What
// changes the workbook's order, active sheet or selection goes through the
// workbook, which keeps the host's rules.
#pragma once

#include <string>
#include <vector>

#include "cells.h"
#include "controls.h"
#include "page_setup.h"
#include "shapes.h"
#include "sheet_format.h"

namespace excel {

class Workbook;

enum class SheetVisibility : std::int32_t { Visible = -1, Hidden = 0, VeryHidden = 2 };

class TORVANE_PLATFORM_API Worksheet final : public HostObject {
 public:
  Worksheet(std::shared_ptr<HostContext> context, Workbook& workbook, std::u16string name);
  ~Worksheet() override;

  const std::u16string& name() const { return name_; }
  std::u16string RecordedName() const override { return name_; }
  // Nothing once the sheet is deleted or its workbook closed.
  Workbook* workbook() const { return workbook_; }
  SheetVisibility visibility() const { return visibility_; }
  bool visible() const { return visibility_ == SheetVisibility::Visible; }
  // The position among the workbook's sheets, from 1.
  std::int32_t index() const;

  CellStore& cells() { return cells_; }
  const CellStore& cells() const { return cells_; }
  Variant value(std::int32_t row, std::int32_t column) const { return cells_.value(row, column); }
  void setValue(std::int32_t row, std::int32_t column, const VARIANT& value) {
    cells_.setValue(row, column, value);
  }
  // The selected cells and the active cell (its top left).
  const CellArea& selection() const { return selection_; }

  PageLayout pageLayout;
  SheetFormat format;

  Ref<Control> addControl(ControlType type, std::u16string name, Bounds bounds = {});
  const ControlList& controls() const { return controls_; }
  Control* control(std::u16string_view name) const { return controls_.find(name); }
  Control* activeControl() const { return activeControl_; }

  Ref<Shape> addShape(std::u16string name, Bounds bounds = {});
  const std::vector<Ref<Shape>>& shapes() const { return shapes_; }
  Shape* shape(std::u16string_view name) const;

  // The host's actions, with its rules and events (see Workbook).
  void activate();
  void setVisibility(SheetVisibility visibility);
  void rename(std::u16string name);

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  friend class Control;
  friend class Workbook;
  friend class Range;
  friend struct RangeMembers;
  friend struct SheetMembers;
  friend struct WorkbookFile;
  void setActiveControl(Control* control) { activeControl_ = control; }
  Workbook& attached() const;
  // Copies everything of `source` but its name into this fresh sheet.
  void copyContentsOf(const Worksheet& source);
  void detach();

  Workbook* workbook_;
  std::u16string name_;
  SheetVisibility visibility_ = SheetVisibility::Visible;
  CellStore cells_;
  CellArea selection_{1, 1, 1, 1};
  ControlList controls_;
  Control* activeControl_ = nullptr;
  std::vector<Ref<Shape>> shapes_;
};

}  // namespace excel
