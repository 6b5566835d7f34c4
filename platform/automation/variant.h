// VARIANT life cycle, SAFEARRAYs, and the conversions and comparisons that the
// host runtime needs. Conversions report the host runtime's error numbers
// (13 type mismatch, 6 overflow, 94 invalid use of Null) instead of throwing.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "bstr.h"

struct SAFEARRAY {
  std::uint16_t cDims;
  std::uint16_t fFeatures;
  std::uint32_t cbElements;
  std::uint32_t cLocks;
  void* pvData;
  SAFEARRAYBOUND rgsabound[2];
  VARTYPE elementType;
};

extern "C" {
TORVANE_PLATFORM_API void VariantInit(VARIANT* value);
TORVANE_PLATFORM_API HRESULT VariantClear(VARIANT* value);
// Copies src into dest (dest cleared first); texts, arrays and objects are duplicated.
TORVANE_PLATFORM_API HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// As VariantCopy, but a VT_BYREF source is copied as the value it refers to.
TORVANE_PLATFORM_API HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src);

// Element types: VT_BSTR, VT_I4, VT_R4, VT_VARIANT; one or two dimensions.
TORVANE_PLATFORM_API SAFEARRAY* SafeArrayCreate(VARTYPE elementType, std::uint32_t dimensions,
                                                const SAFEARRAYBOUND* bounds);
TORVANE_PLATFORM_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
TORVANE_PLATFORM_API HRESULT SafeArrayCopy(const SAFEARRAY* source, SAFEARRAY** copy);
// dimension counts from 1.
TORVANE_PLATFORM_API HRESULT SafeArrayGetLBound(const SAFEARRAY* array, std::uint32_t dimension,
                                                std::int32_t* bound);
TORVANE_PLATFORM_API HRESULT SafeArrayGetUBound(const SAFEARRAY* array, std::uint32_t dimension,
                                                std::int32_t* bound);
// indices holds one index per dimension; DISP_E_BADINDEX outside the bounds.
TORVANE_PLATFORM_API HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const std::int32_t* indices,
                                                 void** element);
}

namespace automation {

enum RuntimeErrorNumber : std::int32_t {
  kInvalidProcedureCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kTypeMismatch = 13,
  kFileNotFound = 53,
  kObjectVariableNotSet = 91,
  kInvalidUseOfNull = 94,
  kObjectRequired = 424,
  kObjectDoesNotSupport = 438,
  kAutomationError = 440,
};

// A conversion's outcome: the value, or the error number that stopped it.
template <class T>
struct Converted {
  T value{};
  std::int32_t error = 0;
  explicit operator bool() const { return error == 0; }
};

// The value a VARIANT holds, following one level of VT_BYREF.
TORVANE_PLATFORM_API const VARIANT& Dereferenced(const VARIANT& value, VARIANT& scratch);

TORVANE_PLATFORM_API Converted<std::u16string> ToText(const VARIANT& value);
TORVANE_PLATFORM_API Converted<double> ToDouble(const VARIANT& value);
TORVANE_PLATFORM_API Converted<std::int32_t> ToLong(const VARIANT& value);
TORVANE_PLATFORM_API Converted<std::int16_t> ToInteger(const VARIANT& value);
TORVANE_PLATFORM_API Converted<VARIANT_BOOL> ToBoolean(const VARIANT& value);
TORVANE_PLATFORM_API Converted<DATE> ToDate(const VARIANT& value);

// Text forms of numbers and dates, as the runtime writes them.
TORVANE_PLATFORM_API std::u16string DoubleToText(double number);
TORVANE_PLATFORM_API std::u16string DateToText(DATE date);
// Parses a number written in text (blanks around it allowed); nothing when it is not one.
TORVANE_PLATFORM_API std::optional<double> ParseNumber(std::u16string_view text);
// Parses "hh:mm:ss" or "hh:mm" into a fraction of a day.
TORVANE_PLATFORM_API std::optional<DATE> ParseTimeOfDay(std::u16string_view text);

// Compares two values the way the runtime's exact (binary) comparison does:
// numbers as numbers, texts by code units, a number and a text as numbers when
// the text is one and as texts otherwise. Empty is 0 or the empty text.
// Gives below 0, 0 or above 0; error 94 for Null.
TORVANE_PLATFORM_API Converted<int> Compare(const VARIANT& left, const VARIANT& right);

// Constructors of plain values (the caller owns what they hold).
inline VARIANT MakeEmpty() {
  VARIANT value;
  std::memset(&value, 0, sizeof value);
  return value;
}
TORVANE_PLATFORM_API VARIANT MakeInteger(std::int16_t value);
TORVANE_PLATFORM_API VARIANT MakeLong(std::int32_t value);
TORVANE_PLATFORM_API VARIANT MakeSingle(float value);
TORVANE_PLATFORM_API VARIANT MakeDouble(double value);
TORVANE_PLATFORM_API VARIANT MakeBoolean(bool value);
TORVANE_PLATFORM_API VARIANT MakeText(std::u16string_view text);
TORVANE_PLATFORM_API VARIANT MakeError(SCODE number);
TORVANE_PLATFORM_API VARIANT MakeDate(DATE date);
// Takes a new reference to the object.
TORVANE_PLATFORM_API VARIANT MakeObject(IDispatch* object);

}  // namespace automation
