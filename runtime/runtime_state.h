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
  ObjectRef<> object;           // the object the next member is looked up on
  Variant value;                // the value of the last invocation
  std::u16string pendingName;   // a member named and not yet invoked
  bool hasPendingName = false;
  bool argumentsOpen = false;   // after BeginArguments, until the member is invoked
  std::int32_t namedCount = 0;
  std::vector<Text> names;
  std::vector<Variant> arguments;
};

struct State {
  std::vector<Frame> frames;
  std::vector<Chain> chains;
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

State& Current();

// Records an error in the error object, drops the chains of the current frame
// and returns the status that reports it.
RtStatus Raise(std::int32_t number, std::u16string description);
// As Raise, with the error of a failed invocation.
RtStatus RaiseFrom(const ExceptionInfo& error);
// What an operation returns while a stop unwinds the running code.
inline bool Stopping() { return Current().stopping; }

}  // namespace runtime
