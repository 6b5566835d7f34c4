#include "memory_watch.h"

#include "platform/automation/memory_shortfalls.h"

namespace torvane_cli {
namespace {

// Notes the failed allocation, then fails it as operator new does without a handler.
void NoteAndFail() {
  automation::NoteMemoryShortfall();
  throw std::bad_alloc();
}

}  // namespace

MemoryWatch::MemoryWatch()
    : before_(automation::MemoryShortfalls()), previous_(std::set_new_handler(&NoteAndFail)) {}

MemoryWatch::~MemoryWatch() {
  std::set_new_handler(previous_);
}

void MemoryWatch::check() const {
  if (automation::MemoryShortfalls() != before_) throw std::bad_alloc();
}

}  // namespace torvane_cli
