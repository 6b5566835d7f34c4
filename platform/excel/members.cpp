/*
 * Implements the argument lookups, conversions and failures the member tables answer with: an
 * argument is looked up by name first, then by position, followed through a VT_BYREF | VT_VARIANT,
 * and counted as absent when it carries the missing marker.
 */
#include "members.h"

#include "platform/automation/variant.h"

namespace excel {
namespace {

// The scode of a VT_ERROR that marks an optional argument as left out; IsMissing takes only this
// one as missing.
constexpr SCODE kParameterNotFound = static_cast<SCODE>(0x80020004u);

bool IsMissing(const VARIANT& value) {
  return value.vt == VT_ERROR && value.scode == kParameterNotFound;
}

const VARIANT& Plain(const VARIANT& value) {
  // A by-reference argument points at the caller's own storage, which outlives
  // the call; only a VT_BYREF | VT_VARIANT can be followed without a copy.
  // Other by-reference kinds are read through their converters, which follow
  // the reference themselves.
  if (value.vt == (VT_BYREF | VT_VARIANT)) return *value.pvarVal;
  return value;
}

}  // namespace

void FailReadOnly(std::u16string_view typeName, std::u16string_view member) {
  automation::Fail(kMemberNotFound, u"The property " + std::u16string(member) + u" of " +
                                        std::u16string(typeName) + u" cannot be set this way");
}

void FailGone(std::u16string_view typeName) {
  automation::Fail(kObjectGone,
                   u"The " + std::u16string(typeName) + u" object has been deleted or closed");
}

const VARIANT* OptionalArgument(const MemberCall& call, std::size_t position,
                                std::u16string_view name) {
  const VARIANT* value = nullptr;
  // A name, when given, is tried first; the position is read only when it lies below indexCount,
  // so a call with fewer arguments gives nullptr instead of a bad index.
  if (!name.empty()) value = call.named(name);
  if (value == nullptr && position < call.indexCount()) value = &call.at(position);
  if (value == nullptr) return nullptr;
  // Missing is tested after following the reference, so a missing value passed by reference counts
  // as absent too.
  value = &Plain(*value);
  return IsMissing(*value) ? nullptr : value;
}

const VARIANT& RequiredArgument(const MemberCall& call, std::size_t position,
                                std::u16string_view name) {
  const VARIANT* value = OptionalArgument(call, position, name);
  if (value == nullptr) {
    // The message names the argument, or the member when only a position was asked for:
    // RequiredArgument(call, 0) on Item gives "Argument not optional: Item".
    automation::Fail(kArgumentNotOptional,
                     u"Argument not optional: " +
                         (name.empty() ? std::u16string(call.member()) : std::u16string(name)));
  }
  return *value;
}

const VARIANT& AssignedValue(const MemberCall& call) {
  return Plain(call.assigned());
}

std::u16string TextArgument(const MemberCall& call, std::size_t position,
                            std::u16string_view name) {
  return automation::TextOf(RequiredArgument(call, position, name));
}

double NumberArgument(const MemberCall& call, std::size_t position, std::u16string_view name) {
  return automation::DoubleOf(RequiredArgument(call, position, name));
}

std::int32_t LongArgument(const MemberCall& call, std::size_t position, std::u16string_view name) {
  return automation::LongOf(RequiredArgument(call, position, name));
}

std::u16string AssignedText(const MemberCall& call) {
  return automation::TextOf(AssignedValue(call));
}
double AssignedNumber(const MemberCall& call) {
  return automation::DoubleOf(AssignedValue(call));
}
std::int32_t AssignedLong(const MemberCall& call) {
  return automation::LongOf(AssignedValue(call));
}
bool AssignedBoolean(const MemberCall& call) {
  return automation::BooleanOf(AssignedValue(call));
}

Variant Enumeration(const std::vector<IDispatch*>& objects) {
  // One element per object, counted from 0; an empty vector gives an array with no elements.
  const SAFEARRAYBOUND bound{static_cast<std::uint32_t>(objects.size()), 0};
  automation::SafeArray array(SafeArrayCreate(VT_VARIANT, 1, &bound));
  if (array.get() == nullptr) automation::Fail(7, u"Out of memory");
  auto* elements = static_cast<VARIANT*>(array.get()->pvData);
  for (std::size_t i = 0; i < objects.size(); ++i) elements[i] = automation::MakeObject(objects[i]);
  VARIANT value = automation::MakeEmpty();
  value.vt = VT_ARRAY | VT_VARIANT;
  // The wrapper holds the array until release() hands it to value.
  value.parray = array.release();
  return Variant::Adopt(value);
}

}  // namespace excel
