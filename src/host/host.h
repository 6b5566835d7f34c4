// The host facade: procedures call the host and the host runtime through it,
// so that a statement reads like the statement it is, e.g.
//   Application()[T::Worksheets](T::LoadCases)[T::Cells](row, column)[T::Value].put(text);
// while each call emits the runtime's operations in order. A failing operation
// throws HostError; a stop of all code throws StopExecution.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "frame/text_ids.h"
#include "host/errors.h"
#include "platform/automation/owners.h"

namespace torvane::host {

using T = TextId;
using Text = automation::Text;
using Value = automation::Variant;

// The text of the string table slot `id` (owned by the table).
BSTR Str(TextId id);

class Object;

// One argument of a member call: a value, or a variable passed by reference,
// optionally named. It holds the VARIANT the host receives, lent: it refers to
// the texts, values and objects the Arg was made from, which outlive the
// statement. A null text is lent as the empty text, a value passed by
// reference as a VARIANT as the value it refers to.
class Arg {
 public:
  Arg(std::int16_t value) : value_(Plain(VT_I2)) { value_.iVal = value; }
  Arg(std::int32_t value) : value_(Plain(VT_I4)) { value_.lVal = value; }
  Arg(double value) : value_(Plain(VT_R8)) { value_.dblVal = value; }
  Arg(bool value) : value_(Plain(VT_BOOL)) {
    value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  }
  Arg(TextId id) : Arg(Str(id)) {}
  Arg(BSTR text) : value_(Plain(VT_BSTR)) {
    value_.bstrVal = text != nullptr ? text : Str(T::Empty);
  }
  Arg(const Text& text) : Arg(text.get()) {}
  Arg(const Value& value) : Arg(&value.get()) {}
  Arg(const VARIANT* value);
  Arg(const Object& object);

  static Arg IntegerRef(std::int16_t* variable) { return Reference(VT_I2, variable); }
  static Arg LongRef(std::int32_t* variable) { return Reference(VT_I4, variable); }
  static Arg StringRef(BSTR* variable) { return Reference(VT_BSTR, variable); }
  static Arg VariantRef(VARIANT* variable) { return Reference(VT_VARIANT, variable); }
  static Arg SingleRef(float* variable) { return Reference(VT_R4, variable); }
  static Arg Boolean(std::int16_t value) { return Arg(value != 0); }
  static Arg Array(SAFEARRAY* array);
  // A named argument (Copy After:=..., ExportAsFixedFormat Type:=...).
  static Arg Named(TextId name, Arg value) {
    value.name_ = Str(name);
    return value;
  }

  bool isNamed() const { return name_ != nullptr; }
  BSTR name() const { return name_; }
  // The argument as the host receives it.
  const VARIANT& lent() const { return value_; }

 private:
  explicit Arg(const VARIANT& value) : value_(value) {}
  static VARIANT Plain(VARTYPE type) {
    VARIANT value = automation::MakeEmpty();
    value.vt = type;
    return value;
  }
  static Arg Reference(VARTYPE type, void* variable) {
    VARIANT value = Plain(static_cast<VARTYPE>(type | VT_BYREF));
    value.byref = variable;
    return Arg(value);
  }

  VARIANT value_;
  BSTR name_ = nullptr;
};

// One member chain on a root object. Members follow with [], argument lists
// with (); the chain ends with get(), object(), put() or call(). Each member is
// invoked, with its arguments, in one runtime operation when the chain goes on
// past it or ends; its arguments are lent to the host, so a chain is used
// within the statement that makes it. The chain holds its value so far (the
// root, then each member's answer), which keeps the object that the next member
// is invoked on alive.
class Chain {
 public:
  Chain(IDispatch* root, const Arg* member);
  // A chain on the root's default member with arguments (an item of a collection).
  Chain(IDispatch* root, std::initializer_list<Arg> arguments);
  Chain(const Chain&) = delete;
  Chain& operator=(const Chain&) = delete;
  ~Chain() = default;

  Chain& operator[](Arg member);
  template <class... Args>
  Chain& operator()(const Args&... arguments) {
    return withArguments({Arg(arguments)...});
  }
  Chain& withArguments(std::initializer_list<Arg> arguments);

  // Ends the chain with its value (a property read or a method's result).
  Value get();
  // Ends the chain with its value as an object (Nothing when it holds none).
  Object object();
  // Assigns a value to the member named last and ends the chain.
  void put(Arg value);
  // Invokes the member as a statement, dropping its value.
  void call();

 private:
  static constexpr std::size_t kMostArguments = 16;
  void addArgument(const Arg& argument);
  // Invokes the pending member; `then` says what follows it.
  enum class Next { Member, Value, Assignment };
  void invokePending(Next then);

  Value value_;            // the root, then the answer of the member invoked last
  IDispatch* object_;      // the object in value_ (null when it holds none)
  BSTR member_ = nullptr;  // the member named last and not yet invoked
  bool pendingMember_ = false;
  bool argumentsGiven_ = false;
  VARIANT arguments_[kMostArguments];  // lent, named ones first as passed
  BSTR names_[kMostArguments];
  std::int32_t count_ = 0;
  std::int32_t namedCount_ = 0;
};

// An object reference of the host (Nothing when empty).
class Object {
 public:
  Object() = default;
  explicit Object(IDispatch* object) : ref_(object) {}
  static Object FromValue(const Value& value);

  Chain operator[](Arg member) const { return Chain(ref_.get(), &member); }
  // The object's default member with arguments (an item of a collection).
  template <class... Args>
  Chain operator()(const Args&... arguments) const {
    return Chain(ref_.get(), {Arg(arguments)...});
  }

  IDispatch* get() const { return ref_.get(); }
  bool isNothing() const { return !ref_; }
  void reset() { ref_.reset(); }
  Value asValue() const { return Value::FromObject(ref_.get()); }

 private:
  automation::ObjectRef<> ref_;
};

// Conversions (each raises an error on what does not convert).
Text ToText(const Value& value);
// As ToText; a value about to be dropped that holds a text gives that text up
// without a copy.
Text ToText(Value&& value);
std::int32_t ToLong(const Value& value);
std::int16_t ToInteger(const Value& value);
std::int16_t ToBoolean(const Value& value);  // -1 or 0
double ToDouble(const Value& value);
std::intptr_t ToPointerInteger(const Value& value);

// Texts.
Text Left(BSTR text, std::int32_t count);
Text Right(BSTR text, std::int32_t count);
std::int32_t Len(BSTR text);
Text LowerCase(BSTR text);
Text Trim(BSTR text);
std::int32_t Find(const Value& text, const Value& sought);
Text CharFromCode(std::int32_t code);
bool Like(BSTR text, BSTR pattern);
Value Concat(const Value& left, const Value& right);
Value TextValue(BSTR text);

// Comparisons (exact): true when equal.
bool SameText(BSTR left, BSTR right);
bool Equal(const Value& left, const Value& right);
std::int32_t Order(const Value& left, const Value& right);

// Arithmetic.
Value Add(const Value& left, const Value& right);
Value Subtract(const Value& left, const Value& right);
double Divide(double dividend, double divisor);

// Files, time and type names.
Text FindFileName(const Value& path);
void RemoveFile(const Value& path);
Text TypeName(const Value& value);
Value CurrentDateTime();
Value TimeOfDay(BSTR text);

// Shows a message box; gives the button pressed (1 OK, 2 Cancel, 6 Yes, 7 No).
std::int32_t ShowMessageBox(const Value& prompt, std::int32_t buttons, const Value& title);
// The description of the last error.
Text LastErrorDescription();
// Stops all running code; `reset` runs once every frame has unwound. Never returns.
[[noreturn]] void EndAllExecution(RtResetRoutine reset);
// The address of a Windows function, binding its library when needed.
void* ResolveDeclaredApi(TextId library, TextId function);

// For Each over a collection value; `body` gets each element.
template <class Body>
void ForEach(const Value& collection, Body&& body);

// Runs `body` for each element; ends the enumeration on every way out.
class Enumeration {
 public:
  Enumeration() = default;
  Enumeration(const Enumeration&) = delete;
  Enumeration& operator=(const Enumeration&) = delete;
  ~Enumeration();
  bool start(const Value& collection, Value& element);
  bool next(Value& element);

 private:
  RtEnumeration state_{nullptr, 0};
};

template <class Body>
void ForEach(const Value& collection, Body&& body) {
  Enumeration enumeration;
  Value element;
  for (bool more = enumeration.start(collection, element); more; more = enumeration.next(element)) {
    body(element);
  }
}

}  // namespace torvane::host
