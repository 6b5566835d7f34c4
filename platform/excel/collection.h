// The runtime's Collection object, for the host workbook's object factory:
// Add (with an optional key), Count, Item (1-based position or key), Remove,
// the default member and For Each.
#pragma once

#include <string>
#include <vector>

#include "host_object.h"

namespace excel {

class TORVANE_PLATFORM_API Collection final : public HostObject {
 public:
  explicit Collection(std::shared_ptr<HostContext> context);
  std::size_t size() const { return items_.size(); }

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  struct Entry {
    Variant value;
    std::u16string key;
  };
  std::size_t position(const VARIANT& index) const;
  std::vector<Entry> items_;
};

}  // namespace excel
