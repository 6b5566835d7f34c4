#include "live_counts.h"

#include <atomic>

namespace automation {
namespace {

// Plain atomics: they have no destructor, so objects freed while the process
// exits still find them.
constinit std::atomic<std::int64_t> liveObjects{0};
constinit std::atomic<std::int64_t> liveTexts{0};
constinit std::atomic<std::int64_t> liveFormRecords{0};

}  // namespace

LiveCounts CurrentLiveCounts() {
  return {liveObjects.load(), liveTexts.load(), liveFormRecords.load()};
}

void NoteObjectMade() {
  ++liveObjects;
}
void NoteObjectFreed() {
  --liveObjects;
}
void NoteTextMade() {
  ++liveTexts;
}
void NoteTextFreed() {
  --liveTexts;
}
void NoteFormRecordMade() {
  ++liveFormRecords;
}
void NoteFormRecordFreed() {
  --liveFormRecords;
}

}  // namespace automation
