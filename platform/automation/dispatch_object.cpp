/*
 * Turns one Invoke into a call to the subclass's Dispatch. Invoke wraps the name, kind and
 * arguments in a MemberCall, whose helpers pick positional or named arguments and convert them,
 * failing by throwing DispatchFailure through Fail. Invoke catches that throw, and any
 * std::exception, and turns it into DISP_E_EXCEPTION with a filled ExceptionInfo. Objects start
 * with one reference and are counted as live from construction to destruction.
 */
#include "dispatch_object.h"

#include "block_cache.h"
#include "live_counts.h"

namespace automation {

void Fail(std::int32_t number, std::u16string description) {
  throw DispatchFailure{number, std::move(description)};
}

void FailUnknownMember(std::u16string_view typeName, std::u16string_view member) {
  Fail(kObjectDoesNotSupport, u"Object " + std::u16string(typeName) +
                                  u" doesn't support this property or method: " +
                                  std::u16string(member));
}

// Case folding covers ASCII only: just A to Z are lowered, by adding 32, so any other letters must
// match exactly. For example "Value" and "VALUE" match, and names of different lengths never do.
bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return true;
}

std::u16string TextOf(const VARIANT& value) {
  auto converted = ToText(value);
  if (!converted) Fail(converted.error, u"Type mismatch");
  return converted.value;
}

std::int32_t LongOf(const VARIANT& value) {
  const auto converted = ToLong(value);
  // The description is picked from the conversion's error number, and that number is passed on
  // unchanged.
  if (!converted)
    Fail(converted.error, converted.error == kOverflow ? u"Overflow" : u"Type mismatch");
  return converted.value;
}

double DoubleOf(const VARIANT& value) {
  const auto converted = ToDouble(value);
  if (!converted) Fail(converted.error, u"Type mismatch");
  return converted.value;
}

bool BooleanOf(const VARIANT& value) {
  const auto converted = ToBoolean(value);
  if (!converted) Fail(converted.error, u"Type mismatch");
  return converted.value != 0;
}

const VARIANT& MemberCall::at(std::size_t index) const {
  // Named arguments come first in values, so positional index i sits after them: with count 3 and
  // namedCount 1, at(1) reads values[2]. An index past the positional ones raises 449.
  if (index >= positional_) Fail(449, u"Argument not optional");
  return arguments_.values[arguments_.namedCount + index];
}

const VARIANT* MemberCall::named(std::u16string_view name) const {
  for (std::uint32_t i = 0; i < arguments_.namedCount; ++i) {
    if (SameName(View(arguments_.names[i]), name)) return &arguments_.values[i];
  }
  return nullptr;
}

const VARIANT& MemberCall::assigned() const {
  // For a put the assigned value is the last positional one: with one index and a value,
  // positional_ is 2 and this reads at(1).
  if (positional_ == 0) Fail(449, u"Argument not optional");
  return at(positional_ - 1);
}

std::u16string MemberCall::textAt(std::size_t index) const {
  return TextOf(at(index));
}
std::int32_t MemberCall::longAt(std::size_t index) const {
  return LongOf(at(index));
}
double MemberCall::doubleAt(std::size_t index) const {
  return DoubleOf(at(index));
}
bool MemberCall::booleanAt(std::size_t index) const {
  return BooleanOf(at(index));
}

void* DispatchObject::operator new(std::size_t bytes) {
  // Storage comes from the block allocator, and the sized delete below hands back the same byte
  // count, so the two must stay paired.
  return BlockAllocator<std::byte>().allocate(bytes);
}

void DispatchObject::operator delete(void* object, std::size_t bytes) {
  BlockAllocator<std::byte>().deallocate(static_cast<std::byte*>(object), bytes);
}

DispatchObject::DispatchObject() {
  NoteObjectMade();
}

DispatchObject::DispatchObject(std::u16string typeName) : typeName_(std::move(typeName)) {
  NoteObjectMade();
}

DispatchObject::~DispatchObject() {
  NoteObjectFreed();
}

std::uint32_t DispatchObject::AddRef() {
  return ++references_;
}

std::uint32_t DispatchObject::Release() {
  const std::uint32_t left = --references_;
  if (left == 0) delete this;  // the last reference owns the object
  return left;
}

HRESULT DispatchObject::Invoke(const OLECHAR* name, InvokeKind kind,
                               const DispatchArguments& arguments, VARIANT* result,
                               ExceptionInfo* error) {
  // A null name becomes an empty view, so MemberCall never holds a null pointer.
  const std::u16string_view member = name == nullptr ? std::u16string_view{} : name;
  try {
    Variant value = Dispatch(MemberCall(member, kind, arguments));
    if (result != nullptr) {
      // The result slot may already hold a text, array or object, and clearing it first keeps that
      // from leaking. release() then passes ownership of the new value to the caller.
      if (OwnsItsValue(result->vt)) VariantClear(result);
      *result = value.release();
    }
    return S_OK;
  } catch (const DispatchFailure& failure) {
    if (error != nullptr) {
      error->number = failure.number;
      error->description = AllocText(failure.description);
    }
    return DISP_E_EXCEPTION;
  } catch (const std::exception&) {
    if (error != nullptr) {
      error->number = kAutomationError;
      error->description = AllocText(u"Automation error");
    }
    return DISP_E_EXCEPTION;
  }
}

}  // namespace automation
