#include "runtime_state.h"

#include <memory>

namespace runtime {

State& Current() {
  // Never destroyed: the library may still release its state through the
  // runtime while the process exits, after this module's destructors ran.
  alignas(State) static unsigned char storage[sizeof(State)];
  static State* state = std::construct_at(reinterpret_cast<State*>(storage));
  return *state;
}

RtStatus Raise(std::int32_t number, std::u16string description) {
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
