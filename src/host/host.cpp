/*
 * Implements the typed layer over the bound runtime operation table. Arg wraps VARIANTs, Chain
 * builds late-bound member calls one step at a time, and the free functions convert, compare and
 * manipulate values. Most operations fetch the table through Ops() and pass the returned status
 * through Check, so a failure becomes a HostError or StopExecution. Results come back in fresh
 * Value or Text owners whose address the runtime writes into. A Chain defers each member call
 * until the next step shows whether the member is read, continued past or assigned.
 */
#include "host/host.h"

#include <optional>
#include <utility>

#include "host/runtime_link.h"

namespace torvane::host {

// A null VARIANT gives Empty. A by-reference VARIANT is dereferenced, so the Arg holds the target
// value rather than the reference.
Arg::Arg(const VARIANT* value) : value_(Plain(VT_EMPTY)) {
  if (value == nullptr) return;
  VARIANT scratch;
  value_ = (value->vt & VT_BYREF) == 0 ? *value : automation::Dereferenced(*value, scratch);
}

Arg::Arg(const Object& object) : value_(Plain(VT_DISPATCH)) {
  value_.pdispVal = object.get();
}

// A null array is typed as an array of Variants; otherwise the element type comes from the array
// itself.
Arg Arg::Array(SAFEARRAY* array) {
  VARIANT value = Plain(static_cast<VARTYPE>(
      VT_ARRAY | (array != nullptr ? array->elementType : VARTYPE{VT_VARIANT})));
  value.parray = array;
  return Arg(value);
}

// The chain starts with its root as both its value and its current object. A given member is only
// marked pending here and is invoked by the next step.
Chain::Chain(IDispatch* root, const Arg* member) : value_(Value::FromObject(root)), object_(root) {
  if (member != nullptr) {
    member_ = member->lent().bstrVal;
    pendingMember_ = true;
  }
}

Chain::Chain(IDispatch* root, std::initializer_list<Arg> arguments) : Chain(root, nullptr) {
  withArguments(arguments);
}

void Chain::addArgument(const Arg& argument) {
  // After kMostArguments arguments, adding another fails with HostError 450 rather than writing
  // past the fixed arrays.
  if (count_ == static_cast<std::int32_t>(kMostArguments)) throw HostError{450};
  arguments_[count_++] = argument.lent();
}

// The pending member and arguments are consumed before the call, so the chain is ready for the
// next step even if the call throws.
void Chain::invokePending(Next then) {
  const bool member = pendingMember_;
  const bool arguments = argumentsGiven_;
  pendingMember_ = argumentsGiven_ = false;
  const std::int32_t count = std::exchange(count_, 0);
  const std::int32_t named = std::exchange(namedCount_, 0);
  // Nothing named and no arguments: the chain's value is its root.
  if (!member && !arguments && then != Next::Assignment) return;
  // A member with arguments that the chain goes on past must give an object.
  const bool objectRequired = then == Next::Member && member && arguments;
  // An assignment is invoked as a property put, and both reading and going on past are invoked as
  // a method.
  const auto kind = then == Next::Assignment ? InvokeKind::PropertyPut : InvokeKind::Method;
  Value answer;
  // For example, in obj[A][B].get(), the [B] step invokes A with objectRequired 0 because no
  // arguments were given, and get() then invokes B on the object A returned.
  Check(Ops().CallMember(object_, member ? member_ : nullptr, static_cast<std::int32_t>(kind),
                         arguments_, count, names_, named, objectRequired ? 1 : 0,
                         answer.address()));
  value_ = std::move(answer);
  // A result that is not an object leaves the current object null for any further step.
  object_ = value_.type() == VT_DISPATCH ? value_.get().pdispVal : nullptr;
}

Chain& Chain::operator[](Arg member) {
  invokePending(Next::Member);
  member_ = member.lent().bstrVal;
  pendingMember_ = true;
  return *this;
}

Chain& Chain::withArguments(std::initializer_list<Arg> arguments) {
  // The host takes the named arguments' names in order, beside the values in
  // the order in which they are passed (named ones first).
  for (const Arg& a : arguments) {
    addArgument(a);
    if (a.isNamed()) names_[namedCount_++] = a.name();
  }
  argumentsGiven_ = true;
  return *this;
}

// The value is moved out of the chain, so a chain yields its value once.
Value Chain::get() {
  invokePending(Next::Value);
  return std::move(value_);
}

Object Chain::object() {
  return Object::FromValue(get());
}

// The assigned value travels as the last argument, after any index arguments, and the pending
// member is invoked as a property put.
void Chain::put(Arg value) {
  addArgument(value);
  argumentsGiven_ = true;
  invokePending(Next::Assignment);
}

void Chain::call() {
  // Invokes the chain like get() and hands the result to the runtime's discard operation.
  Value dropped = get();
  Ops().DiscardVariant(dropped.address());
}

Object Object::FromValue(const Value& value) {
  IDispatch* object = nullptr;
  Check(Ops().SetObjectFromVariant(&object, &value.get()));
  Object result(object);
  if (object != nullptr) object->Release();  // SetObjectFromVariant took a reference
  return result;
}

Text ToText(const Value& value) {
  Text text;
  Check(Ops().VariantToString(text.address(), &value.get()));
  return text;
}

Text ToText(Value&& value) {
  // A non-null String value gives up its BSTR without a copy. Any other value, including a null
  // String, goes through the runtime's conversion.
  if (value.type() != VT_BSTR || value.get().bstrVal == nullptr) return ToText(value);
  return Text::Adopt(value.release().bstrVal);
}

// Each conversion starts its result at zero and lets the runtime fill it; a failed conversion
// throws before anything is returned.
std::int32_t ToLong(const Value& value) {
  std::int32_t result = 0;
  Check(Ops().VariantToLong(&value.get(), &result));
  return result;
}

std::int16_t ToInteger(const Value& value) {
  std::int16_t result = 0;
  Check(Ops().VariantToInteger(&value.get(), &result));
  return result;
}

std::int16_t ToBoolean(const Value& value) {
  std::int16_t result = 0;
  Check(Ops().VariantToBoolean(&value.get(), &result));
  return result;
}

double ToDouble(const Value& value) {
  double result = 0;
  Check(Ops().VariantToDouble(&value.get(), &result));
  return result;
}

std::intptr_t ToPointerInteger(const Value& value) {
  std::intptr_t result = 0;
  Check(Ops().VariantToPointerInteger(&value.get(), &result));
  return result;
}

Text Left(BSTR text, std::int32_t count) {
  Text result;
  Check(Ops().LeftString(text, count, result.address()));
  return result;
}

Text Right(BSTR text, std::int32_t count) {
  Text result;
  Check(Ops().RightString(text, count, result.address()));
  return result;
}

// Len returns the runtime's count directly, with no status to check.
std::int32_t Len(BSTR text) {
  return Ops().LenString(text);
}

Text LowerCase(BSTR text) {
  Text result;
  Check(Ops().LowerCaseString(text, result.address()));
  return result;
}

Text Trim(BSTR text) {
  Text result;
  Check(Ops().TrimString(text, result.address()));
  return result;
}

std::int32_t Find(const Value& text, const Value& sought) {
  std::int32_t position = 0;
  Check(Ops().FindSubstring(&text.get(), &sought.get(), &position));
  return position;
}

Text CharFromCode(std::int32_t code) {
  Text result;
  Check(Ops().CharFromCode(code, result.address()));
  return result;
}

bool Like(BSTR text, BSTR pattern) {
  std::int16_t matches = 0;
  Check(Ops().MatchWildcardPattern(0, text, pattern, &matches));
  // Any nonzero flag from the runtime counts as a match.
  return matches != 0;
}

Value Concat(const Value& left, const Value& right) {
  Value result;
  Check(Ops().ConcatVariants(&left.get(), &right.get(), result.address()));
  return result;
}

Value TextValue(BSTR text) {
  return Value::FromText(automation::View(text));
}

bool SameText(BSTR left, BSTR right) {
  std::int32_t order = 0;
  Check(Ops().CompareStrings(0, left, right, &order));
  return order == 0;
}

bool Equal(const Value& left, const Value& right) {
  return Order(left, right) == 0;
}

namespace {

// The number a whole-number value holds directly (Integer, Long, Boolean as
// -1 or 0), as the runtime's comparison reads it; none for any other value.
std::optional<std::int32_t> WholeNumberOf(const VARIANT& value) {
  switch (value.vt) {
    case VT_I2:
      return value.iVal;
    case VT_I4:
      return value.lVal;
    case VT_BOOL:
      return value.boolVal != 0 ? -1 : 0;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::int32_t Order(const Value& left, const Value& right) {
  // Two whole numbers, the usual case, compare here; every other pair as the
  // runtime compares it (texts, conversions, errors).
  const std::optional<std::int32_t> a = WholeNumberOf(left.get()), b = WholeNumberOf(right.get());
  // For example, Integer 3 against Boolean True compares 3 with -1 and gives 1.
  if (a && b) return *a < *b ? -1 : (*a > *b ? 1 : 0);
  std::int32_t order = 0;
  Check(Ops().CompareVariants(0, &left.get(), &right.get(), &order));
  return order;
}

Value Add(const Value& left, const Value& right) {
  Value result;
  Check(Ops().AddVariants(&left.get(), &right.get(), result.address()));
  return result;
}

Value Subtract(const Value& left, const Value& right) {
  Value result;
  Check(Ops().SubtractVariants(&left.get(), &right.get(), result.address()));
  return result;
}

double Divide(double dividend, double divisor) {
  double result = 0;
  Check(Ops().DivideDoubles(dividend, divisor, &result));
  return result;
}

Text FindFileName(const Value& path) {
  Text name;
  Check(Ops().FindFileName(&path.get(), 0, name.address()));
  return name;
}

void RemoveFile(const Value& path) {
  Check(Ops().RemoveFile(&path.get()));
}

Text TypeName(const Value& value) {
  Text name;
  Check(Ops().GetTypeName(&value.get(), name.address()));
  return name;
}

Value CurrentDateTime() {
  Value now;
  Check(Ops().GetCurrentDateTime(now.address()));
  return now;
}

Value TimeOfDay(BSTR text) {
  Value time;
  Check(Ops().ParseTimeOfDay(text, time.address()));
  return time;
}

std::int32_t ShowMessageBox(const Value& prompt, std::int32_t buttons, const Value& title) {
  const RuntimeOperationTable& ops = Ops();
  Value helpFile, context;
  // The help file and context are filled in as missing arguments, as if the caller had omitted
  // them.
  Check(ops.MissingArgument(helpFile.address()));
  Check(ops.MissingArgument(context.address()));
  std::int32_t answer = 0;
  Check(ops.ShowMessageBox(&prompt.get(), buttons, &title.get(), &helpFile.get(), &context.get(),
                           &answer));
  return answer;
}

Text LastErrorDescription() {
  IDispatch* errorObject = nullptr;
  Check(Ops().GetErrorObject(&errorObject));
  Object error(errorObject);
  // As in Object::FromValue, the runtime's reference is released once `error` holds the object.
  errorObject->Release();
  return ToText(error[T::Description].get());
}

void EndAllExecution(RtResetRoutine reset) {
  Ops().EndAllExecution(reset);
  // After the runtime is asked to end all execution, StopExecution unwinds the stack to the entry
  // point; this function never returns.
  throw StopExecution{};
}

void* ResolveDeclaredApi(TextId library, TextId function) {
  void* address = nullptr;
  Check(Ops().ResolveDeclaredApi(Str(library), Str(function), &address));
  return address;
}

Enumeration::~Enumeration() {
  const RuntimeOperationTable* ops = Operations();
  // The runtime's enumeration state is ended on destruction whenever a table is bound, including
  // when the loop is left by an exception.
  if (ops != nullptr && ops->ForEachEnd != nullptr) ops->ForEachEnd(&state_);
}

bool Enumeration::start(const Value& collection, Value& element) {
  std::int32_t done = 0;
  Check(Ops().ForEachStart(&state_, &collection.get(), element.address(), &done));
  // done is nonzero when nothing is left, so true means `element` holds a new item.
  return done == 0;
}

bool Enumeration::next(Value& element) {
  std::int32_t done = 0;
  Check(Ops().ForEachNext(&state_, element.address(), &done));
  return done == 0;
}

}  // namespace torvane::host
