/*
 * Builds, clears, copies and dereferences VARIANTs, and makes each plain kind of VARIANT. Texts,
 * arrays and object references are the three kinds that own something. VariantClear releases them,
 * VariantCopy duplicates them, and the Make functions hand them to the caller. Dereferenced
 * follows one level of VT_BYREF without taking ownership, and VariantCopyInd turns that borrowed
 * view into an owned copy.
 */
#include "variant.h"

#include <cstring>

extern "C" {

void VariantInit(VARIANT* value) {
  // Zeroing the whole union makes vt VT_EMPTY and nulls every pointer member, so clearing a value
  // a second time releases nothing.
  std::memset(value, 0, sizeof(VARIANT));
}

HRESULT VariantClear(VARIANT* value) {
  if (value == nullptr) return E_INVALIDARG;
  // A VT_BYREF value only points at storage held elsewhere, so clearing it releases nothing and
  // only resets the VARIANT.
  if ((value->vt & VT_BYREF) == 0) {
    if ((value->vt & VT_ARRAY) != 0) {
      SafeArrayDestroy(value->parray);
    } else if (value->vt == VT_BSTR) {
      SysFreeString(value->bstrVal);
    } else if (value->vt == VT_DISPATCH && value->pdispVal != nullptr) {
      value->pdispVal->Release();
    }
  }
  // Resetting after the release leaves no dangling text, array or object pointer behind in the
  // cleared value.
  VariantInit(value);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
  if (dest == nullptr || src == nullptr) return E_INVALIDARG;
  // Returning early stops the clear of dest below from freeing what src holds before it has been
  // copied.
  if (dest == src) return S_OK;
  // The duplicate is built before dest is cleared, so a failing SafeArrayCopy returns with dest
  // still unchanged.
  VARIANT copy = *src;
  if ((src->vt & VT_BYREF) == 0) {
    if ((src->vt & VT_ARRAY) != 0) {
      copy.parray = nullptr;
      if (src->parray != nullptr) {
        const HRESULT status = SafeArrayCopy(src->parray, &copy.parray);
        if (status < 0) return status;
      }
    } else if (src->vt == VT_BSTR) {
      // SysStringLen carries the stored length over, so a text with embedded zero code units is
      // copied whole.
      copy.bstrVal = src->bstrVal == nullptr
                         ? nullptr
                         : SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
    } else if (src->vt == VT_DISPATCH && src->pdispVal != nullptr) {
      // The copy shares the object pointer, so it takes its own reference for dest to release
      // later.
      src->pdispVal->AddRef();
    }
  }
  VariantClear(dest);
  *dest = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src) {
  if (dest == nullptr || src == nullptr) return E_INVALIDARG;
  VARIANT scratch;
  // scratch may lend pointers still owned by *src, and VariantCopy then duplicates them into dest.
  const VARIANT& value = automation::Dereferenced(*src, scratch);
  return VariantCopy(dest, &value);
}

}  // extern "C"

namespace automation {

const VARIANT& Dereferenced(const VARIANT& value, VARIANT& scratch) {
  if ((value.vt & VT_BYREF) == 0) return value;
  // A reference to a VARIANT yields that VARIANT itself, which may in turn be VT_BYREF, because
  // only one level is followed.
  if (value.vt == (VT_BYREF | VT_VARIANT)) return *value.pvarVal;
  VariantInit(&scratch);
  scratch.vt = static_cast<VARTYPE>(value.vt & ~VT_BYREF);
  if ((scratch.vt & VT_ARRAY) != 0) {
    // The array is borrowed, not copied, so scratch must not be cleared while *src still owns it.
    scratch.parray = *value.pparray;
    return scratch;
  }
  switch (scratch.vt) {
    case VT_I2:
      scratch.iVal = *value.piVal;
      break;
    case VT_I4:
      scratch.lVal = *value.plVal;
      break;
    case VT_R4:
      scratch.fltVal = *value.pfltVal;
      break;
    case VT_R8:
      scratch.dblVal = *value.pdblVal;
      break;
    case VT_DATE:
      scratch.date = *value.pdate;
      break;
    case VT_BSTR:
      scratch.bstrVal = *value.pbstrVal;
      break;
    case VT_BOOL:
      scratch.boolVal = *value.pboolVal;
      break;
    case VT_ERROR:
      scratch.scode = *value.pscode;
      break;
    case VT_DISPATCH:
      scratch.pdispVal = *value.ppdispVal;
      break;
    default:
      // A referenced type outside this list reads as Empty rather than as a wrong union member.
      scratch.vt = VT_EMPTY;
      break;
  }
  return scratch;
}

VARIANT MakeInteger(std::int16_t number) {
  VARIANT value = MakeEmpty();
  value.vt = VT_I2;
  value.iVal = number;
  return value;
}

VARIANT MakeLong(std::int32_t number) {
  VARIANT value = MakeEmpty();
  value.vt = VT_I4;
  value.lVal = number;
  return value;
}

VARIANT MakeSingle(float number) {
  VARIANT value = MakeEmpty();
  value.vt = VT_R4;
  value.fltVal = number;
  return value;
}

VARIANT MakeDouble(double number) {
  VARIANT value = MakeEmpty();
  value.vt = VT_R8;
  value.dblVal = number;
  return value;
}

VARIANT MakeBoolean(bool flag) {
  VARIANT value = MakeEmpty();
  value.vt = VT_BOOL;
  value.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
  return value;
}

VARIANT MakeText(std::u16string_view text) {
  VARIANT value = MakeEmpty();
  value.vt = VT_BSTR;
  value.bstrVal = AllocText(text);
  return value;
}

VARIANT MakeError(SCODE number) {
  VARIANT value = MakeEmpty();
  value.vt = VT_ERROR;
  value.scode = number;
  return value;
}

VARIANT MakeDate(DATE date) {
  VARIANT value = MakeEmpty();
  value.vt = VT_DATE;
  value.date = date;
  return value;
}

VARIANT MakeObject(IDispatch* object) {
  VARIANT value = MakeEmpty();
  value.vt = VT_DISPATCH;
  value.pdispVal = object;
  // The new value owns this reference, and VariantClear on it releases the reference again.
  if (object != nullptr) object->AddRef();
  return value;
}

}  // namespace automation
