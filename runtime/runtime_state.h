// The runtime's own state: the frames of the running procedures, the member
// chains being built, the error object, the pending stop and the records of
// the workbook's form objects.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "operation_table.h"
#include "platform/automation/dispatch_object.h"

namespace runtime {

using automation::ObjectRef;
using automation::Text;
using automation::Variant;

struct Frame {
  std::int32_t mode = 0;
  std::size_t chainBase = 0;
  std::vector<ObjectRef<>> selfObjects;
};

struct Argument {
  Variant value;
};

struct Chain {
  ObjectRef<> object;          // the object the next member is looked up on
  Variant value;               // the value of the last invocation
  std::u16string pendingName;  // a member named and not yet invoked
  bool hasPendingName = false;
  bool argumentsOpen = false;  // after BeginArguments, until the member is invoked
  std::int32_t namedCount = 0;
  std::vector<Text> names;
  std::vector<Variant> arguments;
};

// The member chains being built, innermost last. Finished chains are kept
// for reuse, so that building a chain allocates nothing once the stack is warm.
class ChainStack {
 public:
  std::size_t size() const { return depth_; }
  bool empty() const { return depth_ == 0; }
  Chain& back() { return chains_[depth_ - 1]; }
  Chain& operator[](std::size_t index) { return chains_[index]; }
  void push();
  void pop() { truncate(depth_ - 1); }
  void truncate(std::size_t depth);
  void clear() { truncate(0); }

 private:
  std::vector<Chain> chains_;
  std::size_t depth_ = 0;
};

struct State {
  std::vector<Frame> frames;
  ChainStack chains;
  std::int32_t errorNumber = 0;
  std::u16string errorDescription;
  bool stopping = false;
  RtResetRoutine pendingReset = nullptr;
  ObjectRef<> workbook;
  std::vector<std::u16string> identifiers;
  void* callbackProcedure = nullptr;
  bool startupComplete = false;
  std::map<IDispatch*, FormInstanceRecord*> instanceRecords;
};

namespace detail {
// The state once made: at the first operation, until the runtime is unloaded.
extern State* current;
State& MakeState();
}  // namespace detail

// The runtime's state. Read inline, since every operation starts here.
inline State& Current() {
  return detail::current != nullptr ? *detail::current : detail::MakeState();
}

// Records an error in the error object, drops the chains of the current frame
// and returns the status that reports it.
RtStatus Raise(std::int32_t number, std::u16string description);
// As Raise, with the error of a failed invocation.
RtStatus RaiseFrom(const ExceptionInfo& error);
// What an operation returns while a stop unwinds the running code.
inline bool Stopping() {
  return Current().stopping;
}

}  // namespace runtime
