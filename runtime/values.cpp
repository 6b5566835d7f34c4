// Variables, conversions, text functions, arithmetic, comparisons, arrays and
// For Each over the automation values.
#include <cmath>

#include "operations.h"

namespace runtime {
namespace {

using automation::Converted;

// Overflow and invalid use of Null keep their own messages; any other conversion error number is
// raised with the Type mismatch text.
RtStatus ConversionFailed(std::int32_t number) {
  switch (number) {
    case automation::kOverflow:
      return Raise(number, u"Overflow");
    case automation::kInvalidUseOfNull:
      return Raise(number, u"Invalid use of Null");
    default:
      return Raise(number, u"Type mismatch");
  }
}

void Replace(BSTR* variable, std::u16string_view text) {
  // The new string is made before the old one is freed because text may view the old string
  // itself, as in LeftString(s, 3, &s).
  BSTR fresh = automation::AllocText(text);
  SysFreeString(*variable);
  *variable = fresh;
}

RtStatus BadArgument() {
  return Raise(5, u"Invalid procedure call or argument");
}

// Looks through a by-reference Variant, so a reference to a Date counts as a Date.
bool IsDate(const VARIANT& value) {
  VARIANT scratch;
  return automation::Dereferenced(value, scratch).vt == VT_DATE;
}

// Looks through a by-reference Variant, so a reference to a String counts as text.
bool IsText(const VARIANT& value) {
  VARIANT scratch;
  return automation::Dereferenced(value, scratch).vt == VT_BSTR;
}

// The runtime's Like: ? one character, * any run, # a digit, [..] a class with
// ranges, [!..] its complement.
bool Like(std::u16string_view text, std::u16string_view pattern) {
  // Matching is recursive and compares code units exactly, so case matters. An empty pattern
  // matches only empty text.
  if (pattern.empty()) return text.empty();
  const char16_t p = pattern.front();
  if (p == u'*') {
    // Every split is tried, from taking no characters to taking all of them. For example, "abc"
    // matches "a*c" when * takes "b".
    for (std::size_t skip = 0; skip <= text.size(); ++skip)
      if (Like(text.substr(skip), pattern.substr(1))) return true;
    return false;
  }
  if (text.empty()) return false;
  const char16_t c = text.front();
  if (p == u'?') return Like(text.substr(1), pattern.substr(1));
  if (p == u'#') return c >= u'0' && c <= u'9' && Like(text.substr(1), pattern.substr(1));
  if (p == u'[') {
    const std::size_t close = pattern.find(u']', 1);
    // A bracket with no closing ] matches nothing.
    if (close == std::u16string_view::npos) return false;
    std::u16string_view set = pattern.substr(1, close - 1);
    const bool negate = !set.empty() && set.front() == u'!';
    if (negate) set.remove_prefix(1);
    bool inSet = false;
    for (std::size_t i = 0; i < set.size(); ++i) {
      // A range needs a character on both sides of the -, so in [a-] or [-a] the - is a literal.
      // Example: [!0-9] against x finds x outside 0 to 9, so inSet is false, negate is true, and
      // the match goes on.
      if (i + 2 < set.size() && set[i + 1] == u'-') {
        inSet = inSet || (c >= set[i] && c <= set[i + 2]);
        i += 2;
      } else {
        inSet = inSet || c == set[i];
      }
    }
    return inSet != negate && Like(text.substr(1), pattern.substr(close + 1));
  }
  return c == p && Like(text.substr(1), pattern.substr(1));
}

RtStatus Arithmetic(const VARIANT* left, const VARIANT* right, VARIANT* result, int sign) {
  if (left == nullptr || right == nullptr || result == nullptr) return BadArgument();
  // Only the addition of two strings concatenates: "1" + "2" gives "12", while "1" + 2 converts
  // both sides to Double and gives 3.
  if (sign > 0 && IsText(*left) && IsText(*right)) {
    Converted<std::u16string> a = automation::ToText(*left), b = automation::ToText(*right);
    VariantClear(result);
    *result = automation::MakeText(a.value + b.value);
    return kRtOk;
  }
  const Converted<double> a = automation::ToDouble(*left), b = automation::ToDouble(*right);
  if (!a) return ConversionFailed(a.error);
  if (!b) return ConversionFailed(b.error);
  // The sum is a Date when either side is a Date, and otherwise a Double, even for two Integers: 2
  // + 3 gives Double 5.
  const double sum = sign > 0 ? a.value + b.value : a.value - b.value;
  VariantClear(result);
  *result =
      (IsDate(*left) || IsDate(*right)) ? automation::MakeDate(sum) : automation::MakeDouble(sum);
  return kRtOk;
}

}  // namespace

RtStatus LetStringConst(BSTR* variable, BSTR text) {
  if (variable == nullptr) return BadArgument();
  Replace(variable, automation::View(text));
  return kRtOk;
}

RtStatus LetStringFromVariant(BSTR* variable, const VARIANT* value) {
  if (variable == nullptr || value == nullptr) return BadArgument();
  const Converted<std::u16string> text = automation::ToText(*value);
  if (!text) return ConversionFailed(text.error);
  Replace(variable, text.value);
  return kRtOk;
}

RtStatus LetVariant(VARIANT* variable, const VARIANT* value) {
  if (variable == nullptr || value == nullptr) return BadArgument();
  // VariantCopyInd copies the target of a by-reference value, so the variable never ends up
  // holding a reference.
  VariantCopyInd(variable, value);
  return kRtOk;
}

RtStatus SetObject(IDispatch** variable, IDispatch* object) {
  if (variable == nullptr) return BadArgument();
  // The new object gains its reference before the old one loses its own, so assigning a variable
  // the object it already holds can't free that object.
  if (object != nullptr) object->AddRef();
  IDispatch* old = *variable;
  *variable = object;
  if (old != nullptr) old->Release();
  return kRtOk;
}

RtStatus SetObjectFromVariant(IDispatch** variable, const VARIANT* value) {
  if (variable == nullptr || value == nullptr) return BadArgument();
  VARIANT scratch;
  const VARIANT& held = automation::Dereferenced(*value, scratch);
  // Empty sets Nothing, and any value that isn't an object raises 424.
  if (held.vt == VT_EMPTY) return SetObject(variable, nullptr);
  if (held.vt != VT_DISPATCH) return Raise(424, u"Object required");
  return SetObject(variable, held.pdispVal);
}

RtStatus MissingArgument(VARIANT* work) {
  if (work == nullptr) return BadArgument();
  // The error Variant stored here is the kind that OptionalText in services.cpp reads as an
  // argument not given.
  VariantClear(work);
  *work = automation::MakeError(static_cast<SCODE>(0x80020004u));
  return kRtOk;
}

RtStatus VariantToString(BSTR* temporary, const VARIANT* value) {
  return LetStringFromVariant(temporary, value);
}

RtStatus VariantToLong(const VARIANT* value, std::int32_t* result) {
  if (value == nullptr || result == nullptr) return BadArgument();
  const auto converted = automation::ToLong(*value);
  if (!converted) return ConversionFailed(converted.error);
  *result = converted.value;
  return kRtOk;
}

RtStatus VariantToInteger(const VARIANT* value, std::int16_t* result) {
  if (value == nullptr || result == nullptr) return BadArgument();
  const auto converted = automation::ToInteger(*value);
  if (!converted) return ConversionFailed(converted.error);
  *result = converted.value;
  return kRtOk;
}

RtStatus VariantToBoolean(const VARIANT* value, std::int16_t* result) {
  if (value == nullptr || result == nullptr) return BadArgument();
  const auto converted = automation::ToBoolean(*value);
  if (!converted) return ConversionFailed(converted.error);
  *result = converted.value;
  return kRtOk;
}

RtStatus VariantToDouble(const VARIANT* value, double* result) {
  if (value == nullptr || result == nullptr) return BadArgument();
  const auto converted = automation::ToDouble(*value);
  if (!converted) return ConversionFailed(converted.error);
  *result = converted.value;
  return kRtOk;
}

RtStatus VariantToPointerInteger(const VARIANT* value, std::intptr_t* result) {
  if (value == nullptr || result == nullptr) return BadArgument();
  // The value is converted through Double and rounded half away from zero: 2.5 gives 3 and -2.5
  // gives -3.
  const auto converted = automation::ToDouble(*value);
  if (!converted) return ConversionFailed(converted.error);
  *result = static_cast<std::intptr_t>(std::llround(converted.value));
  return kRtOk;
}

RtStatus LeftString(BSTR text, std::int32_t count, BSTR* result) {
  // A negative count raises 5. A count past the end takes the whole string: "abc" with 5 gives
  // "abc".
  if (count < 0 || result == nullptr) return BadArgument();
  Replace(result, automation::View(text).substr(0, static_cast<std::size_t>(count)));
  return kRtOk;
}

RtStatus RightString(BSTR text, std::int32_t count, BSTR* result) {
  if (count < 0 || result == nullptr) return BadArgument();
  const std::u16string_view view = automation::View(text);
  // n is clamped to the length, so "abc" with 5 gives "abc" and "abc" with 2 gives "bc".
  const std::size_t n = std::min<std::size_t>(view.size(), static_cast<std::size_t>(count));
  Replace(result, view.substr(view.size() - n));
  return kRtOk;
}

std::int32_t LenString(BSTR text) {
  // A null BSTR has length 0.
  return static_cast<std::int32_t>(SysStringLen(text));
}

RtStatus LowerCaseString(BSTR text, BSTR* result) {
  if (result == nullptr) return BadArgument();
  std::u16string lower(automation::View(text));
  // Only A to Z are changed; other letters keep their case.
  for (auto& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  Replace(result, lower);
  return kRtOk;
}

RtStatus TrimString(BSTR text, BSTR* result) {
  if (result == nullptr) return BadArgument();
  // Only spaces are trimmed; tabs and other blanks stay.
  std::u16string_view view = automation::View(text);
  while (!view.empty() && view.front() == u' ') view.remove_prefix(1);
  while (!view.empty() && view.back() == u' ') view.remove_suffix(1);
  Replace(result, view);
  return kRtOk;
}

RtStatus FindSubstring(const VARIANT* text, const VARIANT* sought, std::int32_t* position) {
  if (text == nullptr || sought == nullptr || position == nullptr) return BadArgument();
  const auto haystack = automation::ToText(*text);
  if (!haystack) return ConversionFailed(haystack.error);
  const auto needle = automation::ToText(*sought);
  if (!needle) return ConversionFailed(needle.error);
  // Positions are 1-based, with 0 meaning not found: "hello" and "ll" give 3, and an empty sought
  // text gives 1.
  const std::size_t found = haystack.value.find(needle.value);
  *position = found == std::u16string::npos ? 0 : static_cast<std::int32_t>(found + 1);
  return kRtOk;
}

RtStatus CharFromCode(std::int32_t code, BSTR* result) {
  // Any UTF-16 code unit from 0 to 65535 is accepted; any other code raises 5.
  if (result == nullptr || code < 0 || code > 0xFFFF) return BadArgument();
  const char16_t character = static_cast<char16_t>(code);
  Replace(result, std::u16string_view(&character, 1));
  return kRtOk;
}

RtStatus MatchWildcardPattern(std::int32_t, BSTR text, BSTR pattern, std::int16_t* matches) {
  if (matches == nullptr) return BadArgument();
  *matches = Like(automation::View(text), automation::View(pattern)) ? -1 : 0;
  return kRtOk;
}

RtStatus ConcatVariants(const VARIANT* left, const VARIANT* right, VARIANT* result) {
  if (left == nullptr || right == nullptr || result == nullptr) return BadArgument();
  // Unlike AddVariants, both sides are converted to text: 1 & 2 gives "12".
  const auto a = automation::ToText(*left);
  if (!a) return ConversionFailed(a.error);
  const auto b = automation::ToText(*right);
  if (!b) return ConversionFailed(b.error);
  VariantClear(result);
  *result = automation::MakeText(a.value + b.value);
  return kRtOk;
}

RtStatus AddVariants(const VARIANT* l, const VARIANT* r, VARIANT* out) {
  return Arithmetic(l, r, out, 1);
}
RtStatus SubtractVariants(const VARIANT* l, const VARIANT* r, VARIANT* out) {
  return Arithmetic(l, r, out, -1);
}

RtStatus DivideDoubles(double dividend, double divisor, double* result) {
  if (result == nullptr) return BadArgument();
  // A divisor of 0 or -0.0 raises 11, so no infinity is produced.
  if (divisor == 0) return Raise(11, u"Division by zero");
  *result = dividend / divisor;
  return kRtOk;
}

RtStatus OrVariants(const VARIANT* left, const VARIANT* right, VARIANT* result) {
  if (left == nullptr || right == nullptr || result == nullptr) return BadArgument();
  // Both sides become Long and are combined bit by bit: 5 Or 3 gives 7, and -1 Or anything gives
  // -1.
  const auto a = automation::ToLong(*left);
  if (!a) return ConversionFailed(a.error);
  const auto b = automation::ToLong(*right);
  if (!b) return ConversionFailed(b.error);
  VariantClear(result);
  *result = automation::MakeLong(a.value | b.value);
  return kRtOk;
}

RtStatus CompareStrings(std::int32_t, BSTR left, BSTR right, std::int32_t* result) {
  if (result == nullptr) return BadArgument();
  // UTF-16 code units are compared in order and the compare-mode argument is ignored, so "B" sorts
  // before "a". The result is folded to -1, 0 or 1.
  const int order = automation::View(left).compare(automation::View(right));
  *result = order < 0 ? -1 : (order > 0 ? 1 : 0);
  return kRtOk;
}

RtStatus CompareVariants(std::int32_t, const VARIANT* left, const VARIANT* right,
                         std::int32_t* result) {
  if (left == nullptr || right == nullptr || result == nullptr) return BadArgument();
  const auto order = automation::Compare(*left, *right);
  if (!order) return ConversionFailed(order.error);
  *result = order.value;
  return kRtOk;
}

std::int32_t IsNothing(IDispatch* object) {
  return object == nullptr ? 0 : 1;
}

RtStatus ArrayCreateFixed(VARTYPE elementType, std::int32_t dimensions, const std::int32_t* bounds,
                          SAFEARRAY** result) {
  // Only one or two dimensions are accepted, and bounds holds a low, high pair for each dimension.
  if (result == nullptr || bounds == nullptr || dimensions < 1 || dimensions > 2)
    return BadArgument();
  SAFEARRAYBOUND shape[2]{};
  for (std::int32_t d = 0; d < dimensions; ++d) {
    const std::int32_t low = bounds[2 * d], high = bounds[2 * d + 1];
    // high may equal low - 1, which gives an empty dimension. Bounds {1, 10} make 10 elements
    // starting at index 1, and {0, -1} make none.
    if (high < low - 1) return Raise(9, u"Subscript out of range");
    shape[d] = {static_cast<std::uint32_t>(high - low + 1), low};
  }
  const VARTYPE element = elementType == 3 ? VARTYPE{VT_I4} : static_cast<VARTYPE>(elementType);
  SAFEARRAY* array = SafeArrayCreate(element, static_cast<std::uint32_t>(dimensions), shape);
  if (array == nullptr) return Raise(7, u"Out of memory");
  // The old array in *result is destroyed only after the new one exists, so a failure leaves the
  // old array in place.
  SafeArrayDestroy(*result);
  *result = array;
  return kRtOk;
}

RtStatus ArrayElementPtr(SAFEARRAY* array, const std::int32_t* indices, void** element) {
  if (array == nullptr) return Raise(9, u"Subscript out of range");
  // A failing (negative) result, as for indices outside the bounds, becomes error 9.
  if (SafeArrayPtrOfIndex(array, indices, element) < 0) return Raise(9, u"Subscript out of range");
  return kRtOk;
}

RtStatus ArrayUpperBound(SAFEARRAY* array, std::int32_t dimension, std::int32_t* bound) {
  // dimension is 1-based, and a bad dimension or a null array gives error 9.
  if (SafeArrayGetUBound(array, static_cast<std::uint32_t>(dimension), bound) < 0)
    return Raise(9, u"Subscript out of range");
  return kRtOk;
}

RtStatus ArrayLowerBound(SAFEARRAY* array, std::int32_t dimension, std::int32_t* bound) {
  if (SafeArrayGetLBound(array, static_cast<std::uint32_t>(dimension), bound) < 0)
    return Raise(9, u"Subscript out of range");
  return kRtOk;
}

RtStatus ForEachStart(RtEnumeration* state, const VARIANT* collection, VARIANT* element,
                      std::int32_t* done) {
  if (state == nullptr || collection == nullptr || element == nullptr || done == nullptr)
    return BadArgument();
  // Any array a previous loop left in state is freed first, so a reused state starts over.
  ForEachEnd(state);
  VARIANT scratch;
  const VARIANT& held = automation::Dereferenced(*collection, scratch);
  Variant elements;
  if ((held.vt & VT_ARRAY) != 0) {
    // An array is copied, so the loop walks a snapshot that later changes to the source don't
    // reach.
    elements = Variant::CopyOf(held);
  } else if (held.vt == VT_DISPATCH && held.pdispVal != nullptr) {
    ExceptionInfo error{0, nullptr};
    const DispatchArguments none{nullptr, 0, nullptr, 0};
    // An object must yield its elements as an array from _NewEnum; anything else raises 451.
    if (held.pdispVal->Invoke(u"_NewEnum", InvokeKind::PropertyGet, none, elements.address(),
                              &error) < 0)
      return RaiseFrom(error);
    if (Stopping()) return kRtStopping;
  } else {
    return Raise(451, u"Object not a collection");
  }
  if ((elements.type() & VT_ARRAY) == 0 || elements.get().parray == nullptr)
    return Raise(451, u"Object not a collection");
  // The array passes from the local Variant to state, which owns it until ForEachEnd.
  state->elements = elements.release().parray;
  state->next = 0;
  return ForEachNext(state, element, done);
}

RtStatus ForEachNext(RtEnumeration* state, VARIANT* element, std::int32_t* done) {
  if (done == nullptr) return BadArgument();
  *done = -1;
  if (state == nullptr || state->elements == nullptr || element == nullptr) return kRtOk;
  std::int32_t low = 0, high = -1;
  SafeArrayGetLBound(state->elements, 1, &low);
  SafeArrayGetUBound(state->elements, 1, &high);
  // next counts from the lower bound: with bounds 1 to 3, next 0 reads index 1, and next 3 reaches
  // index 4, past the end.
  const std::int32_t index = low + state->next;
  if (index > high) return kRtOk;
  void* slot = nullptr;
  SafeArrayPtrOfIndex(state->elements, &index, &slot);
  ++state->next;
  if (state->elements->elementType == VT_VARIANT) {
    VariantCopy(element, static_cast<VARIANT*>(slot));
  } else if (state->elements->elementType == VT_BSTR) {
    VariantClear(element);
    *element = automation::MakeText(automation::View(*static_cast<BSTR*>(slot)));
  } else if (state->elements->elementType == VT_I4) {
    VariantClear(element);
    *element = automation::MakeLong(*static_cast<std::int32_t*>(slot));
  } else {
    VariantClear(element);
    *element = automation::MakeSingle(*static_cast<float*>(slot));
  }
  *done = 0;
  return kRtOk;
}

void ForEachEnd(RtEnumeration* state) {
  if (state == nullptr) return;
  SafeArrayDestroy(state->elements);
  state->elements = nullptr;
  // next is reset so that a later start reads from the first element.
  state->next = 0;
}

}  // namespace runtime
