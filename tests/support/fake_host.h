// A minimal host for the frame's tests: a workbook that gives an Application,
// whose members can be told to fail or to call back into the library.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/automation/dispatch_object.h"

namespace frame_test {

using automation::Variant;

class FakeApplication final : public automation::DispatchObject {
 public:
  FakeApplication() : DispatchObject(u"Application") {}

  std::map<std::u16string, Variant> properties;
  // Invoking "Event" runs this, as a host event raised during a host call would.
  std::function<void()> onEvent;
  int calls = 0;

 protected:
  Variant Dispatch(const automation::MemberCall& call) override {
    ++calls;
    const std::u16string name(call.member());
    if (call.is(u"Fail")) automation::Fail(1004, u"Refused by the host");
    if (call.is(u"Event")) {
      if (onEvent) onEvent();
      return {};
    }
    if (call.isPut()) {
      properties[name] = Variant::CopyOf(call.assigned());
      return {};
    }
    const auto found = properties.find(name);
    if (found == properties.end()) automation::FailUnknownMember(u"Application", name);
    return found->second;
  }
};

class FakeWorkbook final : public automation::DispatchObject {
 public:
  FakeWorkbook(automation::ObjectRef<FakeApplication> application, std::int32_t refusal)
      : DispatchObject(u"Workbook"), application_(std::move(application)), refusal_(refusal) {}

 protected:
  Variant Dispatch(const automation::MemberCall& call) override {
    if (call.is(u"Application")) {
      if (refusal_ != 0) automation::Fail(refusal_, u"Not a workbook");
      return Variant::FromObject(application_.get());
    }
    automation::FailUnknownMember(u"Workbook", call.member());
  }

 private:
  automation::ObjectRef<FakeApplication> application_;
  std::int32_t refusal_;
};

}  // namespace frame_test
