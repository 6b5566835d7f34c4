/*
 * Shapes, their collection and their fill answer automation calls. A Shape gives its name and a
 * Fill object, and reads or sets its four bounds. The collection counts and enumerates the sheet's
 * shapes and finds one by name or by 1-based position. FillFormat keeps the Shape it was made from
 * and puts a picture into it, using one the application holds for that path before reading the
 * file. A Shape whose sheet pointer was cleared by detach fails every call.
 */
#include "shapes.h"

#include "application.h"
#include "members.h"
#include "worksheet.h"

namespace excel {

// ---- Shape ----

Shape::Shape(std::shared_ptr<HostContext> context, Worksheet* sheet, std::u16string name,
             Bounds bounds)
    : HostObject(u"Shape", std::move(context)),
      bounds(bounds),
      sheet_(sheet),
      name_(std::move(name)) {}

Ref<Shape> Shape::copyTo(Worksheet& sheet) const {
  // The copy belongs to `sheet` and carries the name, bounds and picture, so a later change to
  // either shape leaves the other as it is.
  auto copy = automation::MakeObject<Shape>(sharedContext(), &sheet, name_, bounds);
  copy->picture = picture;
  return copy;
}

Variant Shape::Answer(const MemberCall& call) {
  // Checked before any member, so a detached shape answers nothing, not even Name.
  if (sheet_ == nullptr) FailGone(TypeName());
  if (call.is(u"Name") && !call.isPut()) return TextValue(name_);
  if (call.is(u"Fill") && !call.isPut()) {
    auto fill = automation::MakeObject<FillFormat>(sharedContext(), Ref<Shape>(this));
    return ObjectValue(fill.get());
  }
  // Picks the bound the member names, so one path serves reads and puts: reading Top returns
  // bounds.top, and putting Top stores the assigned number there. Any other member leaves it null.
  double* geometry = call.is(u"Left")     ? &bounds.left
                     : call.is(u"Top")    ? &bounds.top
                     : call.is(u"Width")  ? &bounds.width
                     : call.is(u"Height") ? &bounds.height
                                          : nullptr;
  if (geometry != nullptr) {
    if (!call.isPut()) return NumberValue(*geometry);
    *geometry = AssignedNumber(call);
    return Variant();
  }
  automation::FailUnknownMember(TypeName(), call.member());
}

// ---- ShapeCollection ----

ShapeCollection::ShapeCollection(std::shared_ptr<HostContext> context, Ref<Worksheet> sheet)
    : HostObject(u"Shapes", std::move(context)), sheet_(std::move(sheet)) {}

Shape& ShapeCollection::item(const VARIANT& input) const {
  VARIANT scratch;
  const VARIANT& key = automation::Dereferenced(input, scratch);
  const auto& shapes = sheet_->shapes();
  // A string key is a name looked up on the sheet; any other key is read as a number.
  if (key.vt == VT_BSTR) {
    if (Shape* shape = sheet_->shape(automation::View(key.bstrVal))) return *shape;
    automation::Fail(kItemNotFound, u"The item with the specified name wasn't found: " +
                                        std::u16string(automation::View(key.bstrVal)));
  }
  const std::int32_t index = automation::LongOf(key);
  // Positions are 1-based: with three shapes, 3 returns shapes[2], while 0 or 4 fails.
  if (index < 1 || static_cast<std::size_t>(index) > shapes.size())
    automation::Fail(kItemNotFound, u"The index into the specified collection is out of bounds: " +
                                        automation::Widen(std::to_string(index)));
  return *shapes[static_cast<std::size_t>(index) - 1];
}

Variant ShapeCollection::Answer(const MemberCall& call) {
  // Every put fails, since the collection has no settable member.
  if (call.isPut()) automation::FailUnknownMember(TypeName(), call.member());
  if (call.is(u"Count")) return LongValue(static_cast<std::int32_t>(sheet_->shapes().size()));
  // An empty member is the default call, so Shapes("picLogo") is answered as Item.
  if (call.member().empty() || call.is(u"Item"))
    return ObjectValue(&item(RequiredArgument(call, 0, u"Index")));
  if (call.is(u"_NewEnum")) {
    std::vector<IDispatch*> all;
    for (const auto& shape : sheet_->shapes()) all.push_back(shape.get());
    return Enumeration(all);
  }
  automation::FailUnknownMember(TypeName(), call.member());
}

// ---- FillFormat ----

namespace {

// The picture of `hostPath`: the one the application holds for it, else the
// file read now.
Picture UserPicture(const HostContext& context, std::u16string_view hostPath) {
  if (context.application != nullptr) {
    if (const Picture* held = context.application->heldPicture(hostPath)) return *held;
  }
  return LoadPicture(hostPath);
}

}  // namespace

FillFormat::FillFormat(std::shared_ptr<HostContext> context, Ref<Shape> shape)
    : HostObject(u"FillFormat", std::move(context)), shape_(std::move(shape)) {}

Variant FillFormat::Answer(const MemberCall& call) {
  if (call.is(u"UserPicture") && !call.isPut()) {
    shape_->picture = UserPicture(context(), TextArgument(call, 0, u"PictureFile"));
    return Variant();
  }
  automation::FailUnknownMember(TypeName(), call.member());
}

}  // namespace excel
