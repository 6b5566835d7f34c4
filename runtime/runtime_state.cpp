#include "runtime_state.h"

#include <memory>

#include "operations.h"
#include "platform/automation/memory_shortfalls.h"

namespace runtime {
namespace {

// The state lives in static storage that no static destructor touches, so that
// a call made while the process exits still finds it. It is made at the first
// operation and freed when the runtime is unloaded.
alignas(State) unsigned char storage[sizeof(State)];

// Frees the form instance records that are left, whatever their reference
// counts, with the forms they hold.
void FreeInstanceRecords(State& state) {
  while (!state.instanceRecords.empty()) {
    FormInstanceRecord* record = state.instanceRecords.begin()->second;
    record->references = 1;
    ReleaseInstanceRef(&record);
  }
}

// Frees everything the runtime holds. The state stays valid while the records,
// frames and chains let go of their objects, since releasing an object may run
// code that calls the runtime again.
void FreeState() {
  State*& current = detail::current;
  if (current == nullptr) return;
  FreeInstanceRecords(*current);
  current->frames.clear();
  current->chains.clear();
  current->workbook.reset();
  std::destroy_at(current);
  current = nullptr;
}

// The runtime leaves nothing behind when it is unloaded.
__attribute__((destructor)) void FreeStateOnUnload() {
  FreeState();
}

}  // namespace

State* detail::current = nullptr;

State& detail::MakeState() {
  current = std::construct_at(reinterpret_cast<State*>(storage));
  return *current;
}

RtStatus Raise(std::int32_t number, std::u16string description) {
  // The library may pass over the error; the program that called it learns of it here.
  if (number == automation::kOutOfMemory) automation::NoteMemoryShortfall();
  State& state = Current();
  state.errorNumber = number;
  state.errorDescription = std::move(description);
  const std::size_t base = state.frames.empty() ? 0 : state.frames.back().chainBase;
  state.chains.truncate(base);
  return kRtError;
}

RtStatus RaiseFrom(const ExceptionInfo& error) {
  Text description = Text::Adopt(error.description);
  return Raise(error.number != 0 ? error.number : automation::kAutomationError,
               description.isNull() ? u"Automation error" : std::u16string(description.view()));
}

}  // namespace runtime

namespace runtime {

void ChainStack::push() {
  if (depth_ == chains_.size()) chains_.emplace_back();
  ++depth_;
}

void ChainStack::truncate(std::size_t depth) {
  while (depth_ > depth) {
    Chain& chain = chains_[--depth_];
    chain.object.reset();
    chain.value = Variant();
    chain.pendingName.clear();
    chain.hasPendingName = false;
    chain.argumentsOpen = false;
    chain.namedCount = 0;
    chain.names.clear();
    chain.arguments.clear();
  }
}

}  // namespace runtime
