// RAII owners for BSTR, VARIANT, SAFEARRAY and object references: nothing is
// freed by hand, nothing leaks on an early return or an exception.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "variant.h"

namespace automation {

// Owns one BSTR. A default Text is the null BSTR, which reads as empty.
class Text {
 public:
  Text() = default;
  explicit Text(std::u16string_view text) : text_(AllocText(text)) {}
  static Text Adopt(BSTR text) {
    Text owner;
    owner.text_ = text;
    return owner;
  }
  Text(const Text& other) : text_(other.text_ ? AllocText(other.view()) : nullptr) {}
  Text(Text&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  Text& operator=(Text other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }
  ~Text() { SysFreeString(text_); }

  BSTR get() const { return text_; }
  BSTR* address() { return &text_; }
  BSTR release() { return std::exchange(text_, nullptr); }
  std::u16string_view view() const { return View(text_); }
  std::string narrow() const { return Narrow(view()); }
  bool isNull() const { return text_ == nullptr; }

 private:
  BSTR text_ = nullptr;
};

// Whether a VARIANT of this type owns what it holds (a text, an array, an
// object reference). Any other is cleared by making it Empty, without a call.
constexpr bool OwnsItsValue(VARTYPE type) {
  return (type & VT_BYREF) == 0 &&
         ((type & VT_ARRAY) != 0 || type == VT_BSTR || type == VT_DISPATCH);
}

// Owns one VARIANT and whatever it holds. Plain values are made, moved and
// dropped inline; only a value that owns something calls into VariantClear and
// VariantCopy.
class Variant {
 public:
  Variant() { Reset(value_); }
  // Takes over a VARIANT that the caller owned.
  static Variant Adopt(VARIANT value) {
    Variant owner;
    owner.value_ = value;
    return owner;
  }
  Variant(const Variant& other) : Variant() { CopyInto(value_, other.value_); }
  Variant(Variant&& other) noexcept : value_(other.value_) { Reset(other.value_); }
  Variant& operator=(Variant other) noexcept {
    std::swap(value_, other.value_);
    return *this;
  }
  ~Variant() {
    if (OwnsItsValue(value_.vt)) VariantClear(&value_);
  }

  static Variant FromText(std::u16string_view text) { return Adopt(MakeText(text)); }
  static Variant FromInteger(std::int16_t n) {
    return Plain(VT_I2, [n](VARIANT& v) { v.iVal = n; });
  }
  static Variant FromLong(std::int32_t n) {
    return Plain(VT_I4, [n](VARIANT& v) { v.lVal = n; });
  }
  static Variant FromDouble(double n) {
    return Plain(VT_R8, [n](VARIANT& v) { v.dblVal = n; });
  }
  static Variant FromSingle(float n) {
    return Plain(VT_R4, [n](VARIANT& v) { v.fltVal = n; });
  }
  static Variant FromBoolean(bool b) {
    return Plain(VT_BOOL, [b](VARIANT& v) { v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE; });
  }
  static Variant FromError(SCODE n) {
    return Plain(VT_ERROR, [n](VARIANT& v) { v.scode = n; });
  }
  // Takes a new reference to the object.
  static Variant FromObject(IDispatch* object) {
    if (object != nullptr) object->AddRef();
    return Plain(VT_DISPATCH, [object](VARIANT& v) { v.pdispVal = object; });
  }
  // A copy of the value, or of the value a VT_BYREF refers to.
  static Variant CopyOf(const VARIANT& value) {
    Variant owner;
    if ((value.vt & VT_BYREF) == 0 && !OwnsItsValue(value.vt)) {
      owner.value_ = value;
    } else {
      VariantCopyInd(&owner.value_, &value);
    }
    return owner;
  }

  const VARIANT& get() const { return value_; }
  VARIANT* address() { return &value_; }
  VARIANT release() {
    VARIANT value = value_;
    Reset(value_);
    return value;
  }
  VARTYPE type() const { return value_.vt; }
  bool isEmpty() const { return value_.vt == VT_EMPTY; }

 private:
  static void Reset(VARIANT& value) { std::memset(&value, 0, sizeof value); }
  static void CopyInto(VARIANT& target, const VARIANT& source) {
    if (OwnsItsValue(source.vt)) {
      VariantCopy(&target, &source);
    } else {
      target = source;
    }
  }
  template <class Fill>
  static Variant Plain(VARTYPE type, Fill fill) {
    Variant owner;
    owner.value_.vt = type;
    fill(owner.value_);
    return owner;
  }

  VARIANT value_;
};

// Owns one SAFEARRAY.
class SafeArray {
 public:
  SafeArray() = default;
  explicit SafeArray(SAFEARRAY* array) : array_(array) {}
  SafeArray(const SafeArray&) = delete;
  SafeArray& operator=(const SafeArray&) = delete;
  SafeArray(SafeArray&& other) noexcept : array_(std::exchange(other.array_, nullptr)) {}
  SafeArray& operator=(SafeArray&& other) noexcept {
    std::swap(array_, other.array_);
    return *this;
  }
  ~SafeArray() { SafeArrayDestroy(array_); }

  SAFEARRAY* get() const { return array_; }
  SAFEARRAY* release() { return std::exchange(array_, nullptr); }

 private:
  SAFEARRAY* array_ = nullptr;
};

// Owns one reference to an object.
template <class T = IDispatch>
class ObjectRef {
 public:
  ObjectRef() = default;
  // Takes a new reference.
  explicit ObjectRef(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  // Takes over a reference the caller held.
  static ObjectRef Adopt(T* object) {
    ObjectRef owner;
    owner.object_ = object;
    return owner;
  }
  ObjectRef(const ObjectRef& other) : ObjectRef(other.object_) {}
  ObjectRef(ObjectRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  ObjectRef(const ObjectRef<U>& other) : ObjectRef(static_cast<T*>(other.get())) {}
  ObjectRef& operator=(ObjectRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ObjectRef() {
    if (object_) object_->Release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  T* release() { return std::exchange(object_, nullptr); }
  void reset() { ObjectRef().swap(*this); }
  void swap(ObjectRef& other) noexcept { std::swap(object_, other.object_); }

 private:
  T* object_ = nullptr;
};

}  // namespace automation
