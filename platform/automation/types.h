// OLE Automation value types with the layouts the host interface expects.
// Written from the documented behaviour: BSTR texts, VARIANT values, SAFEARRAYs
// and an IDispatch-shaped object interface that is invoked by member name.
#pragma once

#include <cstddef>
#include <cstdint>

#define TORVANE_PLATFORM_API __attribute__((visibility("default")))

using OLECHAR = char16_t;
using BSTR = OLECHAR*;
using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using HRESULT = std::int32_t;
using SCODE = std::int32_t;
using DATE = double;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VarType : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0fff,
};

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);

// The worksheet error value #VALUE!.
constexpr SCODE kErrorValueNumber = 2015;

struct IDispatch;
struct SAFEARRAY;
struct VARIANT;

// The tag at offset 0, the value field at offset 8: 24 bytes on x86-64 and
// 16 on i386, as the host's own VARIANT.
struct VARIANT {
  VARTYPE vt;
  std::uint16_t wReserved1;
  std::uint16_t wReserved2;
  std::uint16_t wReserved3;
  union {
    std::int16_t iVal;
    std::int32_t lVal;
    float fltVal;
    double dblVal;
    DATE date;
    BSTR bstrVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    std::int16_t* piVal;
    std::int32_t* plVal;
    float* pfltVal;
    double* pdblVal;
    DATE* pdate;
    BSTR* pbstrVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    VARIANT* pvarVal;
    void* byref;
    struct {
      void* pvRecord;
      void* pRecInfo;
    } record;
  };
};

static_assert(offsetof(VARIANT, vt) == 0);
static_assert(offsetof(VARIANT, lVal) == 8);
static_assert(sizeof(void*) == 8 ? sizeof(VARIANT) == 24 : sizeof(VARIANT) == 16);

struct SAFEARRAYBOUND {
  std::uint32_t cElements;
  std::int32_t lLbound;
};

// How a member is invoked.
enum class InvokeKind : std::uint16_t { Method = 1, PropertyGet = 2, PropertyPut = 4 };

// The arguments of one invocation, in source order (not reversed as COM does):
// the first namedCount entries of names name the first namedCount arguments.
struct DispatchArguments {
  const VARIANT* values;
  std::uint32_t count;
  const BSTR* names;
  std::uint32_t namedCount;
};

// What a failed invocation reports: a number and a description (owned BSTR).
struct ExceptionInfo {
  std::int32_t number;
  BSTR description;
};

// The IDispatch-shaped interface: reference counted, every member reached by name.
struct IDispatch {
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;
  // Invokes member `name` (case-insensitive, as the host matches names).
  // On failure returns an HRESULT below 0 and fills `error` when given.
  virtual HRESULT Invoke(const OLECHAR* name, InvokeKind kind, const DispatchArguments& arguments,
                         VARIANT* result, ExceptionInfo* error) = 0;
  // The type name the host reports for the object ("TextBox", "Worksheet").
  virtual const OLECHAR* TypeName() const = 0;

 protected:
  ~IDispatch() = default;
};
