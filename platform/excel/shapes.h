// The shapes of a sheet (picture frames such as picLogo): Shapes(name),
// Fill.UserPicture(file). A picture is read when it is set and kept in the
// workbook (picture.h).
#pragma once

#include <string>
#include <vector>

#include "geometry.h"
#include "host_object.h"
#include "platform/pictures/picture.h"

namespace excel {

class Worksheet;

class TORVANE_PLATFORM_API Shape final : public HostObject {
 public:
  Shape(std::shared_ptr<HostContext> context, Worksheet* sheet, std::u16string name, Bounds bounds);

  const std::u16string& name() const { return name_; }
  std::u16string RecordedName() const override { return name_; }
  Worksheet* sheet() const { return sheet_; }
  Bounds bounds;
  Picture picture;

  Ref<Shape> copyTo(Worksheet& sheet) const;
  void detach() { sheet_ = nullptr; }

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  Worksheet* sheet_;
  std::u16string name_;
};

// Shapes of a sheet: Count, Item (1-based position or name), default member, For Each.
class TORVANE_PLATFORM_API ShapeCollection final : public HostObject {
 public:
  ShapeCollection(std::shared_ptr<HostContext> context, Ref<Worksheet> sheet);
  Shape& item(const VARIANT& key) const;

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  Ref<Worksheet> sheet_;
};

// Shape.Fill: UserPicture(file) puts a picture into the shape.
class TORVANE_PLATFORM_API FillFormat final : public HostObject {
 public:
  FillFormat(std::shared_ptr<HostContext> context, Ref<Shape> shape);

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  Ref<Shape> shape_;
};

}  // namespace excel
