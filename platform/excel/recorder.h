// The recording of host calls that tests assert, and the failures they inject.
// Every member call on an object of the object model passes through here, in
// order, nested calls (made by event handlers during a call) included.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/dispatch_object.h"

namespace excel {

class HostObject;

struct RecordedArgument {
  std::u16string name;        // empty for a positional argument
  VARTYPE type;               // as passed, VT_BYREF included
  automation::Variant value;  // the value, dereferenced
};

struct RecordedCall {
  std::u16string objectType;  // the host's type name: "Worksheet", "Range", "TextBox"
  std::u16string objectName;  // the object's name where it has one: "Load Cases", "Load Cases!B4"
  std::u16string member;
  InvokeKind kind;
  // Named arguments first, in the order passed, then the positional ones. A
  // named argument is seen when its name is one the object model takes
  // (kNamedArgumentNames in recorder.cpp).
  std::vector<RecordedArgument> arguments;
  std::int32_t failure = 0;  // the error number when the call failed
};

// One line per call, for readable assertions:
//   Worksheet "Load Cases".Cells get (I2 3, I2 1)
//   Range "Load Cases!B4".Value put (BSTR "x")
//   Worksheet "Master".Copy method (After:=DISPATCH Worksheet "Load Cases")
TORVANE_PLATFORM_API std::string Describe(const RecordedCall& call);

class TORVANE_PLATFORM_API Recorder {
 public:
  // Recording is on by default; switching it off keeps counting calls (for
  // failure injection) but stores nothing.
  void setRecording(bool on) { recording_ = on; }
  bool recording() const { return recording_; }

  const std::vector<RecordedCall>& calls() const { return calls_; }
  std::vector<std::string> describedCalls() const;
  // The calls whose member is `member` (case-insensitive).
  std::vector<const RecordedCall*> callsOf(std::u16string_view member) const;
  // Forgets the recorded calls; the injected failures stay.
  void clear();
  // Every call since the host was made, recorded or not.
  std::uint64_t callCount() const { return count_; }

  // The nth call from now on (1 = the next call) fails with number and description.
  void failCall(std::uint64_t n, std::int32_t number, std::u16string description);
  // Every call of `member` on objects of that type and name fails; an empty
  // type or name matches any object.
  void failMember(std::u16string objectType, std::u16string objectName, std::u16string member,
                  std::int32_t number, std::u16string description);
  // Only the nth such call from now on (1 = the next one) fails, once.
  void failMemberCall(std::u16string objectType, std::u16string objectName, std::u16string member,
                      std::uint64_t n, std::int32_t number, std::u16string description);
  // The PDF export's drawing of the named sheet's page fails as a drawing
  // error of the PDF writer would (until clearFailures).
  void failPageDrawing(std::u16string sheetName) { pageFailures_.push_back(std::move(sheetName)); }
  bool pageDrawingFails(std::u16string_view sheetName) const;
  void clearFailures();

  // The cells whose text the last PDF written had to cut (shrink-to-fit cells
  // too long even at the smallest size, their cut marked with an ellipsis), as
  // "Out_Sheet3!B12", page by page; empty when none was cut or no PDF was
  // written. Kept whether recording is on or not: the front end reports them.
  const std::vector<std::u16string>& printedCuts() const { return printedCuts_; }
  void setPrintedCuts(std::vector<std::u16string> cells) { printedCuts_ = std::move(cells); }

  // Runs `action` as the nth call from now on begins, before the call itself
  // (as an event that the host raises inside a call runs); once.
  void atCall(std::uint64_t n, std::function<void()> action);

  // Used by the objects of the model: notes the start of a call (throws the
  // injected failure, after recording it) and its outcome. A call that is
  // neither recorded nor met by a failure is only counted, inline.
  std::optional<std::size_t> begin(const HostObject& object, const automation::MemberCall& call) {
    ++count_;
    if (!recording_ && callFailures_.empty() && memberFailures_.empty() && actionAt_ == 0)
      return std::nullopt;
    return recordAndFail(object, call);
  }
  void end(std::optional<std::size_t> index, std::int32_t failure) {
    if (index && *index < calls_.size()) calls_[*index].failure = failure;
  }

 private:
  struct MemberFailure {
    std::u16string objectType, objectName, member;
    std::int32_t number;
    std::u16string description;
    std::uint64_t nth = 0;   // 0: every matching call fails
    std::uint64_t seen = 0;  // matching calls so far, when only the nth fails
  };
  struct CallFailure {
    std::uint64_t at;
    std::int32_t number;
    std::u16string description;
  };
  // The work of begin() for a call that is recorded or may fail.
  std::optional<std::size_t> recordAndFail(const HostObject& object,
                                           const automation::MemberCall& call);
  bool matches(const MemberFailure& failure, const HostObject& object,
               std::u16string_view member) const;
  // The member failure that the call meets now, if any (a failure of one call
  // is taken from the list).
  std::optional<MemberFailure> memberFailure(const HostObject& object, std::u16string_view member);

  bool recording_ = true;
  std::uint64_t count_ = 0;
  std::uint64_t actionAt_ = 0;  // 0: no action waits
  std::function<void()> action_;
  std::vector<RecordedCall> calls_;
  std::vector<CallFailure> callFailures_;
  std::vector<MemberFailure> memberFailures_;
  std::vector<std::u16string> pageFailures_;
  std::vector<std::u16string> printedCuts_;
};

}  // namespace excel
