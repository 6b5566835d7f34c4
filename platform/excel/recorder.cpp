/*
 * Records the host calls that pass through begin() and holds the failures a test injects into
 * them. recordAndFail first runs an action waiting for this call number, then stores the call with
 * its arguments, then throws a failure due by call number, or else one due for the member and
 * object. end() writes the error number into the stored call, and Describe turns stored calls into
 * one-line text. Failures by call number and atCall actions count from callCount() at the time
 * they are set, so clear() leaves them aligned. Page drawing failures are only kept here for the
 * PDF export to ask about.
 */
#include "recorder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "host_object.h"

namespace excel {
namespace {

using automation::DispatchFailure;
using automation::Narrow;
using automation::SameName;

// Every named argument that a member of the object model takes. A member call
// does not list its named arguments, so the recorder asks for these.
constexpr std::u16string_view kNamedArgumentNames[] = {
    u"After",
    u"Before",
    u"Cell1",
    u"Cell2",
    u"ColumnIndex",
    u"Description",
    u"EarliestTime",
    u"Extensions",
    u"Filename",
    u"fileDialogType",
    u"From",
    u"IgnorePrintAreas",
    u"IncludeDocProperties",
    u"Inches",
    u"Index",
    u"Item",
    u"Key",
    u"LatestTime",
    u"OpenAfterPublish",
    u"PictureFile",
    u"Procedure",
    u"pvargIndex",
    u"pvargItem",
    u"Quality",
    u"Replace",
    u"RowIndex",
    u"SaveChanges",
    u"Schedule",
    u"String",
    u"To",
    u"Type",
};

// The VARTYPE is kept as passed, next to a copy of the value made by Variant::CopyOf.
RecordedArgument Argument(std::u16string_view name, const VARIANT& value) {
  return {std::u16string(name), value.vt, Variant::CopyOf(value)};
}

std::vector<RecordedArgument> ArgumentsOf(const MemberCall& call) {
  std::vector<std::pair<const VARIANT*, std::u16string_view>> named;
  // Each known name is looked up in the call; names the list lacks are never recorded.
  for (const std::u16string_view name : kNamedArgumentNames) {
    if (const VARIANT* value = call.named(name)) named.emplace_back(value, name);
  }
  // The named values lie in the call's argument array in the order passed.
  std::sort(named.begin(), named.end());
  std::vector<RecordedArgument> arguments;
  arguments.reserve(named.size() + call.count());
  for (const auto& [value, name] : named) arguments.push_back(Argument(name, *value));
  for (std::size_t i = 0; i < call.count(); ++i) arguments.push_back(Argument({}, call.at(i)));
  return arguments;
}

const char* KindName(InvokeKind kind) {
  switch (kind) {
    case InvokeKind::Method:
      return "method";
    case InvokeKind::PropertyGet:
      return "get";
    case InvokeKind::PropertyPut:
      return "put";
  }
  // Reached only for a value outside the three kinds.
  return "?";
}

// Flags come first, then the base type: VT_BYREF | VT_I4 prints as "BYREF I4". A base type not in
// the list prints as its number.
std::string TypeName(VARTYPE type) {
  static constexpr std::array<std::pair<VARTYPE, const char*>, 12> kNames = {{
      {VT_EMPTY, "EMPTY"},
      {VT_NULL, "NULL"},
      {VT_I2, "I2"},
      {VT_I4, "I4"},
      {VT_R4, "R4"},
      {VT_R8, "R8"},
      {VT_DATE, "DATE"},
      {VT_BSTR, "BSTR"},
      {VT_DISPATCH, "DISPATCH"},
      {VT_ERROR, "ERROR"},
      {VT_BOOL, "BOOL"},
      {VT_VARIANT, "VARIANT"},
  }};
  std::string text;
  if (type & VT_BYREF) text += "BYREF ";
  if (type & VT_ARRAY) text += "ARRAY ";
  const VARTYPE base = type & VT_TYPEMASK;
  const auto found = std::find_if(kNames.begin(), kNames.end(),
                                  [base](const auto& entry) { return entry.first == base; });
  return text + (found != kNames.end() ? found->second : std::to_string(base));
}

// Arrays are not expanded. An object prints as its type and its recorded name when it has one,
// such as Worksheet "Load Cases". Empty gives no text, so Describe writes the type alone. A value
// that ToText cannot convert prints "?".
std::string ValueText(const VARIANT& value) {
  if (value.vt & VT_ARRAY) return "(array)";
  if (value.vt == VT_DISPATCH) {
    if (value.pdispVal == nullptr) return "Nothing";
    const auto* object = dynamic_cast<const HostObject*>(value.pdispVal);
    std::string text = Narrow(value.pdispVal->TypeName());
    if (object != nullptr && !object->RecordedName().empty())
      text += " \"" + Narrow(object->RecordedName()) + "\"";
    return text;
  }
  if (value.vt == VT_BSTR) return "\"" + Narrow(automation::View(value.bstrVal)) + "\"";
  if (value.vt == VT_EMPTY) return "";
  const auto text = automation::ToText(value);
  return text ? Narrow(text.value) : "?";
}

}  // namespace

std::string Describe(const RecordedCall& call) {
  std::string text = Narrow(call.objectType);
  if (!call.objectName.empty()) text += " \"" + Narrow(call.objectName) + "\"";
  text += "." + Narrow(call.member) + " " + KindName(call.kind) + " (";
  for (std::size_t i = 0; i < call.arguments.size(); ++i) {
    const RecordedArgument& argument = call.arguments[i];
    if (i > 0) text += ", ";
    if (!argument.name.empty()) text += Narrow(argument.name) + ":=";
    text += TypeName(argument.type);
    const std::string value = ValueText(argument.value.get());
    if (!value.empty()) text += " " + value;
  }
  text += ")";
  // A failure of 0 means the call succeeded, so nothing is added.
  if (call.failure != 0) text += " failed " + std::to_string(call.failure);
  return text;
}

std::vector<std::string> Recorder::describedCalls() const {
  std::vector<std::string> lines;
  lines.reserve(calls_.size());
  for (const RecordedCall& call : calls_) lines.push_back(Describe(call));
  return lines;
}

std::vector<const RecordedCall*> Recorder::callsOf(std::u16string_view member) const {
  std::vector<const RecordedCall*> found;
  for (const RecordedCall& call : calls_) {
    if (SameName(call.member, member)) found.push_back(&call);
  }
  return found;
}

void Recorder::clear() {
  // Only the log is emptied; count_ and the injected failures stay.
  calls_.clear();
}

void Recorder::failCall(std::uint64_t n, std::int32_t number, std::u16string description) {
  // Calls are numbered by count_ after begin() increments it. With count_ at 10 and n 1, call 11
  // fails. An n of 0 names a call already past, so it never fails.
  callFailures_.push_back({count_ + n, number, std::move(description)});
}

void Recorder::failMember(std::u16string objectType, std::u16string objectName,
                          std::u16string member, std::int32_t number, std::u16string description) {
  memberFailures_.push_back({std::move(objectType), std::move(objectName), std::move(member),
                             number, std::move(description)});
}

void Recorder::failMemberCall(std::u16string objectType, std::u16string objectName,
                              std::u16string member, std::uint64_t n, std::int32_t number,
                              std::u16string description) {
  // An nth of 0 would mean every call fails, so a zero n is dropped instead.
  if (n == 0) return;
  memberFailures_.push_back({std::move(objectType), std::move(objectName), std::move(member),
                             number, std::move(description), n, 0});
}

bool Recorder::pageDrawingFails(std::u16string_view sheetName) const {
  return std::any_of(pageFailures_.begin(), pageFailures_.end(),
                     [sheetName](const std::u16string& name) { return SameName(name, sheetName); });
}

void Recorder::clearFailures() {
  callFailures_.clear();
  memberFailures_.clear();
  pageFailures_.clear();
  // A waiting action is cancelled too. Recorded calls and printedCuts stay.
  actionAt_ = 0;
  action_ = nullptr;
}

void Recorder::atCall(std::uint64_t n, std::function<void()> action) {
  actionAt_ = count_ + n;
  action_ = std::move(action);
}

// The member and the object's name compare case-insensitively, the type exactly. An empty type or
// name matches anything.
bool Recorder::matches(const MemberFailure& failure, const HostObject& object,
                       std::u16string_view member) const {
  if (!SameName(failure.member, member)) return false;
  if (!failure.objectType.empty() && failure.objectType != object.TypeName()) return false;
  return failure.objectName.empty() || SameName(failure.objectName, object.RecordedName());
}

std::optional<Recorder::MemberFailure> Recorder::memberFailure(const HostObject& object,
                                                               std::u16string_view member) {
  // Every failure of one call counts the call, whichever failure is due.
  std::optional<MemberFailure> due;
  // Among several due failures, the first in list order wins. A one-time failure is erased when
  // its count reaches nth: with nth 2, the first matching call sets seen to 1, and the second sets
  // it to 2, fails and removes it.
  for (auto failure = memberFailures_.begin(); failure != memberFailures_.end();) {
    if (!matches(*failure, object, member)) {
      ++failure;
    } else if (failure->nth == 0) {
      if (!due) due = *failure;
      ++failure;
    } else if (++failure->seen == failure->nth) {
      if (!due) due = *failure;
      failure = memberFailures_.erase(failure);
    } else {
      ++failure;
    }
  }
  return due;
}

std::optional<std::size_t> Recorder::recordAndFail(const HostObject& object,
                                                   const MemberCall& call) {
  // begin() has already counted this call, so number is its own number.
  const std::uint64_t number = count_;
  if (number == actionAt_) {
    // Taken out first: the action's own calls pass through here too and count.
    actionAt_ = 0;
    const std::function<void()> action = std::exchange(action_, nullptr);
    // The action runs before this call is recorded, so any calls it makes appear in the log ahead
    // of this one.
    action();
  }
  std::optional<std::size_t> index;
  if (recording_) {
    // The index lets end() mark this call's outcome later.
    index = calls_.size();
    calls_.push_back({object.TypeName(), object.RecordedName(), std::u16string(call.member()),
                      call.kind(), ArgumentsOf(call), 0});
  }
  // Failures by call number are checked first. A call that meets one throws before member failures
  // are looked at, so their nth counts do not advance.
  const auto due = std::find_if(callFailures_.begin(), callFailures_.end(),
                                [number](const CallFailure& f) { return f.at == number; });
  if (due != callFailures_.end()) {
    DispatchFailure failure{due->number, due->description};
    callFailures_.erase(due);
    // The failure number is stored in the log before the throw, since the caller's end() is not
    // reached.
    end(index, failure.number);
    throw failure;
  }
  // Member scanning is skipped when none is set.
  if (!memberFailures_.empty()) {
    if (const std::optional<MemberFailure> failure = memberFailure(object, call.member())) {
      end(index, failure->number);
      throw DispatchFailure{failure->number, failure->description};
    }
  }
  return index;
}

}  // namespace excel
