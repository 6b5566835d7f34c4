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
// optionally named.
class Arg {
 public:
  Arg(std::int16_t value) : kind_(Kind::Integer), integer_(value) {}
  Arg(std::int32_t value) : kind_(Kind::Long), long_(value) {}
  Arg(double value) : kind_(Kind::Double), double_(value) {}
  Arg(bool value) : kind_(Kind::Boolean), integer_(value ? -1 : 0) {}
  Arg(TextId id) : kind_(Kind::String), text_(Str(id)) {}
  Arg(BSTR text) : kind_(Kind::String), text_(text) {}
  Arg(const Text& text) : kind_(Kind::String), text_(text.get()) {}
  Arg(const Value& value) : kind_(Kind::Variant), variant_(&value.get()) {}
  Arg(const VARIANT* value) : kind_(Kind::Variant), variant_(value) {}
  Arg(const Object& object);

  static Arg IntegerRef(std::int16_t* variable);
  static Arg LongRef(std::int32_t* variable);
  static Arg StringRef(BSTR* variable);
  static Arg VariantRef(VARIANT* variable);
  static Arg SingleRef(float* variable);
  static Arg Boolean(std::int16_t value);
  static Arg Array(SAFEARRAY* array);
  // A named argument (Copy After:=..., ExportAsFixedFormat Type:=...).
  static Arg Named(TextId name, Arg value);

  bool isNamed() const { return name_ != nullptr; }
  BSTR name() const { return name_; }
  // The argument as the host receives it, lent: it refers to the texts, values
  // and objects the Arg was made from, which outlive the statement. A value
  // passed by reference as a VARIANT is lent as the value it refers to.
  VARIANT lent() const;

 private:
  enum class Kind {
    Integer,
    Long,
    Double,
    Boolean,
    String,
    Variant,
    Object,
    IntegerRef,
    LongRef,
    StringRef,
    VariantRef,
    SingleRef,
    Array
  };
  explicit Arg(Kind kind) : kind_(kind) {}
  Kind kind_;
  BSTR name_ = nullptr;
  std::int16_t integer_ = 0;
  std::int32_t long_ = 0;
  double double_ = 0;
  BSTR text_ = nullptr;
  const VARIANT* variant_ = nullptr;
  IDispatch* object_ = nullptr;
  void* reference_ = nullptr;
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
