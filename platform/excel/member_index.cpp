#include "member_index.h"

#include <algorithm>
#include <bit>

#include "platform/automation/dispatch_object.h"

namespace excel {
namespace {

// FNV-1a over the name folded to lower case (ASCII letters, as the host folds
// member names).
std::uint32_t FoldedHash(std::u16string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char16_t c : name) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    hash = (hash ^ c) * 16777619u;
  }
  return hash;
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
    if (automation::SameName(names_[static_cast<std::size_t>(entry - 1)], name)) return entry - 1;
  }
}

}  // namespace excel
