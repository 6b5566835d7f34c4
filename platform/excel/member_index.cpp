#include "member_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/automation/dispatch_object.h"

namespace excel {
namespace {

char16_t Folded(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// A hash of the length and three letters, folded to lower case (ASCII letters,
// as the host folds member names): cheap, and enough to spread a table's names.
std::uint32_t FoldedHash(std::u16string_view name) {
  if (name.empty()) return 0;
  const auto n = static_cast<std::uint32_t>(name.size());
  return ((n * 31u + Folded(name.front())) * 31u + Folded(name[n / 2])) * 31u + Folded(name.back());
}

// Whether two names are the same, ignoring case; most calls give the exact
// name, which one comparison of the bytes finds.
bool Same(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  return std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0 ||
         automation::SameName(a, b);
}

}  // namespace

MemberNameIndex::MemberNameIndex(std::span<const std::u16string_view> names)
    : names_(names.begin(), names.end()) {
  // At most half full, so that a probe ends soon.
  const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(2 * names_.size(), 8));
  slots_.assign(capacity, 0);
  mask_ = static_cast<std::uint32_t>(capacity - 1);
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (find(names_[i]) >= 0) continue;  // a repeated name: the first one answers
    std::uint32_t slot = FoldedHash(names_[i]) & mask_;
    while (slots_[slot] != 0) slot = (slot + 1) & mask_;
    slots_[slot] = static_cast<std::int32_t>(i + 1);
  }
}

int MemberNameIndex::find(std::u16string_view name) const {
  for (std::uint32_t slot = FoldedHash(name) & mask_;; slot = (slot + 1) & mask_) {
    const std::int32_t entry = slots_[slot];
    if (entry == 0) return -1;
    if (Same(names_[static_cast<std::size_t>(entry - 1)], name)) return entry - 1;
  }
}

}  // namespace excel
