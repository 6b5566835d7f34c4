// What the platform has handed out and not yet had back: host objects alive,
// BSTRs allocated and not freed, form instance records made and not freed. A
// test reads them before a binding and after its TearDown to see that
// everything came back, without a leak checker.
#pragma once

#include <cstdint>

#include "types.h"

namespace automation {

struct LiveCounts {
  std::int64_t objects = 0;
  std::int64_t texts = 0;
  std::int64_t formRecords = 0;

  bool operator==(const LiveCounts&) const = default;
};

TORVANE_PLATFORM_API LiveCounts CurrentLiveCounts();

// Kept by the owners of each kind: the object base, the BSTR functions and
// the runtime's form records.
TORVANE_PLATFORM_API void NoteObjectMade();
TORVANE_PLATFORM_API void NoteObjectFreed();
TORVANE_PLATFORM_API void NoteTextMade();
TORVANE_PLATFORM_API void NoteTextFreed();
TORVANE_PLATFORM_API void NoteFormRecordMade();
TORVANE_PLATFORM_API void NoteFormRecordFreed();

}  // namespace automation
