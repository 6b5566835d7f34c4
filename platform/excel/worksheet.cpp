/*
 * Implements a worksheet as a host object that answers automation calls. A table maps each member
 * name to a getter and an optional setter. Any name the table lacks is looked up among the sheet's
 * embedded controls. Actions that change the workbook's order, visibility, active sheet or
 * selection are forwarded through attached(), which fails once the sheet is detached or its
 * workbook is closed. Controls and shapes are made with this sheet as their place and are detached
 * when it is destroyed.
 */
#include "worksheet.h"

#include "application.h"
#include "members.h"
#include "pdf_export.h"
#include "range.h"
#include "workbook.h"

namespace excel {
namespace {

// The area that CellsOf and RangeOf resolve their arguments against: every row and column of the
// sheet, counted from 1.
constexpr CellArea kWholeSheet{1, 1, kMaxRows, kMaxColumns};

// A Boolean maps True to Visible and False to Hidden. Any other value is read as a long: 0 is
// Hidden, 2 is VeryHidden, and every other number, -1 and 1 included, is Visible.
SheetVisibility VisibilityOf(const VARIANT& value) {
  VARIANT scratch;
  const VARIANT& plain = automation::Dereferenced(value, scratch);
  if (plain.vt == VT_BOOL)
    return plain.boolVal ? SheetVisibility::Visible : SheetVisibility::Hidden;
  switch (automation::LongOf(plain)) {
    case 0:
      return SheetVisibility::Hidden;
    case 2:
      return SheetVisibility::VeryHidden;
    default:
      return SheetVisibility::Visible;
  }
}

// A Before or After argument: a sheet of the same workbook.
Worksheet* SheetArgument(const VARIANT* value, std::u16string_view name) {
  // An omitted Before or After gives nullptr rather than an error.
  if (value == nullptr) return nullptr;
  VARIANT scratch;
  const VARIANT& plain = automation::Dereferenced(*value, scratch);
  // Anything but an object that is a Worksheet fails as a type mismatch: a number, a sheet's name
  // as text, or another host object.
  auto* sheet = plain.vt == VT_DISPATCH ? dynamic_cast<Worksheet*>(plain.pdispVal) : nullptr;
  if (sheet == nullptr)
    automation::Fail(kTypeMismatch, u"Type mismatch: " + std::u16string(name) + u" takes a sheet");
  return sheet;
}

}  // namespace

Worksheet::Worksheet(std::shared_ptr<HostContext> context, Workbook& workbook, std::u16string name)
    : HostObject(u"Worksheet", std::move(context)), workbook_(&workbook), name_(std::move(name)) {}

// Each control and shape was made with this sheet as its place, so each is told to detach before
// the sheet goes.
Worksheet::~Worksheet() {
  controls_.detachAll();
  for (const auto& shape : shapes_) shape->detach();
}

Workbook& Worksheet::attached() const {
  // Every workbook-facing call passes through here. A sheet whose workbook_ was cleared by detach,
  // or whose workbook has closed, fails with the host's "gone" error instead of touching the
  // workbook.
  if (workbook_ == nullptr || workbook_->closed()) FailGone(TypeName());
  return *workbook_;
}

void Worksheet::detach() {
  // Called by the workbook, a friend, when it drops the sheet. Afterwards workbook() returns
  // nullptr and attached() fails.
  workbook_ = nullptr;
}

// Searches by identity, so two sheets with equal contents never confuse it. For example, the third
// sheet in the list returns 3.
std::int32_t Worksheet::index() const {
  const auto& sheets = attached().sheets();
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (sheets[i].get() == this) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

Ref<Control> Worksheet::addControl(ControlType type, std::u16string name, Bounds bounds) {
  // A page cannot be placed directly on a sheet; it lies only on a multi-page control.
  if (type == ControlType::Page) automation::Fail(kHostRefused, u"Pages lie only on a multi-page");
  // The name is checked before the control is made, so a refused name leaves the list unchanged.
  CheckNewControlName(controls_, name);
  auto control = automation::MakeObject<Control>(sharedContext(), type, std::move(name), bounds,
                                                 ControlPlace{this, nullptr, this});
  controls_.add(control);
  return control;
}

Ref<Shape> Worksheet::addShape(std::u16string name, Bounds bounds) {
  // A shape's name must be non-empty and unique under the same SameName comparison that shape()
  // uses, so that a lookup by name finds at most one shape.
  if (name.empty() || shape(name) != nullptr)
    automation::Fail(kHostRefused, u"A shape needs a name of its own: " + name);
  auto shape = automation::MakeObject<Shape>(sharedContext(), this, std::move(name), bounds);
  shapes_.push_back(shape);
  return shape;
}

Shape* Worksheet::shape(std::u16string_view name) const {
  for (const auto& shape : shapes_) {
    if (automation::SameName(shape->name(), name)) return shape.get();
  }
  return nullptr;
}

void Worksheet::activate() {
  attached().activateSheet(*this);
}
void Worksheet::setVisibility(SheetVisibility visibility) {
  attached().setVisibility(*this, visibility);
}
void Worksheet::rename(std::u16string name) {
  attached().renameSheet(*this, std::move(name));
}

void Worksheet::copyContentsOf(const Worksheet& source) {
  // Cells, page layout, format and selection are copied by assignment. Each control and shape is
  // copied one by one, so that the copy names this sheet as its place. Name, visibility and active
  // control are not copied.
  cells_ = source.cells_;
  pageLayout = source.pageLayout;
  format = source.format;
  selection_ = source.selection_;
  for (const auto& control : source.controls_.items())
    controls_.add(control->copyTo({this, nullptr, this}));
  for (const auto& shape : source.shapes_) shapes_.push_back(shape->copyTo(*this));
}

struct SheetMembers {
  static Variant Visible(Worksheet& s, const MemberCall&) {
    // Returns the enum's number: -1, 0 or 2.
    return LongValue(static_cast<std::int32_t>(s.visibility_));
  }
  static Variant Select(Worksheet& s, const MemberCall& call) {
    const VARIANT* replace = OptionalArgument(call, 0, u"Replace");
    // Replace defaults to true when it is omitted.
    s.attached().selectSheets({&s}, replace == nullptr || automation::BooleanOf(*replace));
    return Variant();
  }
  static Variant Copy(Worksheet& s, const MemberCall& call) {
    // Both arguments are checked before the workbook is asked to copy, so a bad one copies
    // nothing.
    Worksheet* before = SheetArgument(OptionalArgument(call, 0, u"Before"), u"Before");
    Worksheet* after = SheetArgument(OptionalArgument(call, 1, u"After"), u"After");
    s.attached().copySheet(s, before, after);
    return Variant();
  }
  static Variant Shapes(Worksheet& s, const MemberCall& call) {
    // A fresh collection is made on each call. With an Index, the call answers that item; without
    // one, it answers the collection.
    auto shapes = automation::MakeObject<ShapeCollection>(s.sharedContext(), Ref<Worksheet>(&s));
    if (call.count() == 0) return ObjectValue(shapes.get());
    return ObjectValue(&shapes->item(RequiredArgument(call, 0, u"Index")));
  }
  static Variant Delete(Worksheet& s, const MemberCall&) {
    return BooleanValue(s.attached().deleteSheet(s));
  }
  static Variant Parent(Worksheet& s, const MemberCall&) { return ObjectValue(&s.attached()); }
  static Variant PageSetup(Worksheet& s, const MemberCall&) {
    auto setup = automation::MakeObject<excel::PageSetup>(s.sharedContext(), Ref<Worksheet>(&s));
    return ObjectValue(setup.get());
  }
};

namespace {

using S = SheetMembers;

// Each entry holds a name, a getter, and a setter; nullptr marks a read-only property or a method.
const MemberTable<Worksheet> kSheetMembers = {
    {u"Name", [](Worksheet& s, const MemberCall&) { return TextValue(s.name()); },
     [](Worksheet& s, const MemberCall& call) { s.rename(AssignedText(call)); }},
    {u"Visible", S::Visible,
     [](Worksheet& s, const MemberCall& call) {
       s.setVisibility(VisibilityOf(AssignedValue(call)));
     }},
    {u"Index", [](Worksheet& s, const MemberCall&) { return LongValue(s.index()); }, nullptr},
    {u"Activate",
     [](Worksheet& s, const MemberCall&) {
       s.activate();
       return Variant();
     },
     nullptr},
    {u"Select", S::Select, nullptr},
    {u"Delete", S::Delete, nullptr},
    {u"Copy", S::Copy, nullptr},
    {u"Cells",
     [](Worksheet& s, const MemberCall& call) {
       return ObjectValue(CellsOf(s, call, kWholeSheet).get());
     },
     nullptr},
    {u"Range",
     [](Worksheet& s, const MemberCall& call) {
       return ObjectValue(RangeOf(s, call, kWholeSheet).get());
     },
     nullptr},
    {u"Shapes", S::Shapes, nullptr},
    {u"PageSetup", S::PageSetup, nullptr},
    {u"ExportAsFixedFormat",
     [](Worksheet& s, const MemberCall& call) {
       ExportAsFixedFormat(s, call);
       return Variant();
     },
     nullptr},
    {u"Parent", S::Parent, nullptr},
    {u"Application",
     [](Worksheet& s, const MemberCall&) { return ObjectValue(s.context().application); }, nullptr},
};

}  // namespace

// attached() runs first, so every member, Name included, fails on a detached sheet. The table is
// searched before the controls, so a control named like a member is hidden by that member.
// Controls are matched only on gets, so assigning to a control's name fails as an unknown member.
Variant Worksheet::Answer(const MemberCall& call) {
  attached();
  if (auto answer = AnswerFrom(kSheetMembers, *this, call)) return std::move(*answer);
  // The controls embedded in a sheet are members of it by name.
  if (!call.isPut()) {
    for (const auto& control : controls_.items()) {
      if (automation::SameName(control->name(), call.member())) return ObjectValue(control.get());
    }
  }
  automation::FailUnknownMember(TypeName(), call.member());
}

}  // namespace excel
