// Helpers every object of the model answers its calls with: member tables
// (a name, how it is read or called, how it is assigned), argument lookup by
// position or name, and the values the host hands back.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_object.h"
#include "member_index.h"
#include "platform/automation/host_errors.h"

namespace excel {

using automation::host_errors::HostErrorNumber;
using enum automation::host_errors::HostErrorNumber;

template <class T>
struct Member {
  std::u16string_view name;
  // A property read or a method call (the host treats them alike); nullptr when
  // the member can only be assigned.
  Variant (*read)(T& self, const MemberCall& call);
  // A property assignment; nullptr when the member cannot be assigned.
  void (*write)(T& self, const MemberCall& call);
};

[[noreturn]] TORVANE_PLATFORM_API void FailReadOnly(std::u16string_view typeName,
                                                    std::u16string_view member);

// The members of one type of object, with an index of their names, so that a
// call finds its member without comparing its name with every name.
template <class T>
class MemberTable {
 public:
  MemberTable(std::initializer_list<Member<T>> members)
      : members_(members), index_(NamesOf(members_)) {}

  // The member named `name` (case-insensitive), or null.
  const Member<T>* find(std::u16string_view name) const {
    const int position = index_.find(name);
    return position < 0 ? nullptr : &members_[static_cast<std::size_t>(position)];
  }

 private:
  static std::vector<std::u16string_view> NamesOf(const std::vector<Member<T>>& members) {
    std::vector<std::u16string_view> names;
    for (const Member<T>& member : members) names.push_back(member.name);
    return names;
  }

  std::vector<Member<T>> members_;
  MemberNameIndex index_;
};

// Answers `call` from `table`; nothing when the table has no member of that name.
template <class T>
std::optional<Variant> AnswerFrom(const MemberTable<T>& table, T& self, const MemberCall& call) {
  const Member<T>* member = table.find(call.member());
  if (member == nullptr) return std::nullopt;
  if (call.isPut()) {
    if (member->write == nullptr) FailReadOnly(self.TypeName(), member->name);
    member->write(self, call);
    return Variant();
  }
  if (member->read == nullptr) FailReadOnly(self.TypeName(), member->name);
  return member->read(self, call);
}

// The argument at `position` (counted among the positional arguments, the
// assigned value of a property put excluded) or named `name`; nullptr when it
// is not given or given as missing. A VT_BYREF | VT_VARIANT is followed; other
// by-reference values are left to the converters (automation::Dereferenced
// shows their type).
TORVANE_PLATFORM_API const VARIANT* OptionalArgument(const MemberCall& call, std::size_t position,
                                                     std::u16string_view name = {});
// As OptionalArgument; error 449 when it is not given.
TORVANE_PLATFORM_API const VARIANT& RequiredArgument(const MemberCall& call, std::size_t position,
                                                     std::u16string_view name = {});
// The assigned value of a property put, dereferenced.
TORVANE_PLATFORM_API const VARIANT& AssignedValue(const MemberCall& call);

TORVANE_PLATFORM_API std::u16string TextArgument(const MemberCall& call, std::size_t position,
                                                 std::u16string_view name = {});
TORVANE_PLATFORM_API double NumberArgument(const MemberCall& call, std::size_t position,
                                           std::u16string_view name = {});
TORVANE_PLATFORM_API std::int32_t LongArgument(const MemberCall& call, std::size_t position,
                                               std::u16string_view name = {});

TORVANE_PLATFORM_API std::u16string AssignedText(const MemberCall& call);
TORVANE_PLATFORM_API double AssignedNumber(const MemberCall& call);
TORVANE_PLATFORM_API std::int32_t AssignedLong(const MemberCall& call);
TORVANE_PLATFORM_API bool AssignedBoolean(const MemberCall& call);

inline Variant TextValue(std::u16string_view text) {
  return Variant::FromText(text);
}
inline Variant BooleanValue(bool flag) {
  return Variant::FromBoolean(flag);
}
inline Variant LongValue(std::int32_t number) {
  return Variant::FromLong(number);
}
inline Variant NumberValue(double number) {
  return Variant::FromDouble(number);
}
inline Variant ObjectValue(IDispatch* object) {
  return Variant::FromObject(object);
}

// The answer to "_NewEnum": a snapshot of the objects, in order, as a
// one-dimensional VT_ARRAY | VT_VARIANT (lower bound 0) of VT_DISPATCH elements.
TORVANE_PLATFORM_API Variant Enumeration(const std::vector<IDispatch*>& objects);

// An object that was deleted or closed no longer answers.
[[noreturn]] TORVANE_PLATFORM_API void FailGone(std::u16string_view typeName);

}  // namespace excel
