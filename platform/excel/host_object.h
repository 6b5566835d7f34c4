// The base of every object of the spreadsheet object model: each member call
// passes through the host's recorder (recording, injected failures) before the
// object answers it. The objects of one host share a HostContext.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/dispatch_object.h"
#include "platform/automation/memory_shortfalls.h"
#include "recorder.h"

namespace excel {

using automation::MemberCall;
using automation::Variant;
template <class T = IDispatch>
using Ref = automation::ObjectRef<T>;

class Application;
class EventSink;
class UserDriver;

struct HostContext {
  Recorder recorder;
  EventSink* sink = nullptr;
  UserDriver* user = nullptr;
  Application* application = nullptr;  // cleared when the application object goes
  // The process's memory shortfalls when the host started: a host that ran
  // short of memory since may have passed over a failed allocation, and puts
  // no PDF in place.
  std::uint64_t shortfallsAtStart = automation::MemoryShortfalls();
};

class TORVANE_PLATFORM_API HostObject : public automation::DispatchObject {
 public:
  HostContext& context() const { return *context_; }
  const std::shared_ptr<HostContext>& sharedContext() const { return context_; }
  // The name the recording shows for the object: a sheet's or control's Name,
  // a range's "Sheet!A1" address; empty for objects without a name.
  virtual std::u16string RecordedName() const { return {}; }

 protected:
  HostObject(std::u16string typeName, std::shared_ptr<HostContext> context)
      : DispatchObject(std::move(typeName)), context_(std::move(context)) {}
  Variant Dispatch(const MemberCall& call) final;
  // Answers one member call; throws automation::DispatchFailure on failure.
  virtual Variant Answer(const MemberCall& call) = 0;

 private:
  std::shared_ptr<HostContext> context_;
};

}  // namespace excel
