// A base for objects that answer the IDispatch-shaped interface: reference
// counting, and a Dispatch function that gets the member call as C++ values and
// reports failure by throwing DispatchFailure (caught here; never crosses Invoke).
#pragma once

#include <string>
#include <string_view>

#include "owners.h"

namespace automation {

struct DispatchFailure {
  std::int32_t number;
  std::u16string description;
};

[[noreturn]] TORVANE_PLATFORM_API void Fail(std::int32_t number, std::u16string description);
[[noreturn]] TORVANE_PLATFORM_API void FailUnknownMember(std::u16string_view typeName,
                                                         std::u16string_view member);

TORVANE_PLATFORM_API bool SameName(std::u16string_view a, std::u16string_view b);

// One member call, with helpers that convert its arguments or fail with 13/449.
class TORVANE_PLATFORM_API MemberCall {
 public:
  MemberCall(std::u16string_view member, InvokeKind kind, const DispatchArguments& arguments)
      : member_(member),
        kind_(kind),
        arguments_(arguments),
        positional_(arguments.count - arguments.namedCount) {}

  std::u16string_view member() const { return member_; }
  InvokeKind kind() const { return kind_; }
  bool isGet() const { return kind_ == InvokeKind::PropertyGet; }
  bool isPut() const { return kind_ == InvokeKind::PropertyPut; }
  bool isMethod() const { return kind_ == InvokeKind::Method; }
  // Whether the member is `name`, ignoring case.
  bool is(std::u16string_view name) const {
    return member_.size() == name.size() && SameName(member_, name);
  }
  const DispatchArguments& arguments() const { return arguments_; }

  // Positional arguments are those after the named ones; for a property put the
  // assigned value is the last positional argument.
  std::size_t count() const { return positional_; }
  const VARIANT& at(std::size_t index) const;
  const VARIANT* named(std::u16string_view name) const;
  const VARIANT& assigned() const;
  std::size_t indexCount() const { return isPut() ? positional_ - 1 : positional_; }

  std::u16string textAt(std::size_t index) const;
  std::int32_t longAt(std::size_t index) const;
  double doubleAt(std::size_t index) const;
  bool booleanAt(std::size_t index) const;

 private:
  std::u16string_view member_;
  InvokeKind kind_;
  const DispatchArguments& arguments_;
  std::size_t positional_;
};

TORVANE_PLATFORM_API std::u16string TextOf(const VARIANT& value);
TORVANE_PLATFORM_API std::int32_t LongOf(const VARIANT& value);
TORVANE_PLATFORM_API double DoubleOf(const VARIANT& value);
TORVANE_PLATFORM_API bool BooleanOf(const VARIANT& value);

class TORVANE_PLATFORM_API DispatchObject : public IDispatch {
 public:
  DispatchObject();
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;

  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  HRESULT Invoke(const OLECHAR* name, InvokeKind kind, const DispatchArguments& arguments,
                 VARIANT* result, ExceptionInfo* error) final;
  const OLECHAR* TypeName() const override { return typeName_.c_str(); }
  std::uint32_t referenceCount() const { return references_; }

  // Host objects live in the platform's block cache: the Range made for one
  // cell read and released after it leaves its block to the next one.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* object, std::size_t bytes);

 protected:
  explicit DispatchObject(std::u16string typeName);
  virtual ~DispatchObject();
  // Answers one member call; throws DispatchFailure on failure.
  virtual Variant Dispatch(const MemberCall& call) = 0;

 private:
  std::uint32_t references_ = 1;
  std::u16string typeName_ = u"Object";
};

// Creates a reference-counted object; the returned owner holds its first reference.
template <class T, class... Args>
ObjectRef<T> MakeObject(Args&&... args) {
  return ObjectRef<T>::Adopt(new T(std::forward<Args>(args)...));  // released by Release()
}

}  // namespace automation
