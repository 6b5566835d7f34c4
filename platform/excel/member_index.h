// Finds a member of an object by name without comparing the name with every
// name the object has: the names, folded to lower case, are hashed once into
// an open-addressing index when the member table is made.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/automation/types.h"

namespace excel {

class TORVANE_PLATFORM_API MemberNameIndex {
 public:
  explicit MemberNameIndex(std::span<const std::u16string_view> names);
  // The position of `name` among the names (case-insensitive); -1 when it is none.
  int find(std::u16string_view name) const;

 private:
  std::vector<std::u16string_view> names_;
  std::vector<std::int32_t> slots_;  // position + 1 of the name hashed there; 0 when free
  std::uint32_t mask_ = 0;
};

}  // namespace excel
