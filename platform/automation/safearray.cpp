/*
 * Supplies the SAFEARRAY C functions for one- and two-dimensional arrays of BSTR, 32-bit integer,
 * float or VARIANT elements. Create takes zeroed header and element storage from calloc and notes
 * a shortfall when calloc has none. Destroy frees what BSTR and VARIANT elements own before
 * freeing the storage, and Copy builds an array of the same shape and copies each element. The
 * bound and index functions read rgsabound, whose first dimension varies fastest in memory.
 */
#include <cstdlib>
#include <cstring>

#include "memory_shortfalls.h"
#include "variant.h"

namespace {

// A size of 0 marks an element type that SafeArrayCreate refuses.
std::uint32_t ElementSize(VARTYPE type) {
  switch (type) {
    case VT_BSTR:
      return sizeof(BSTR);
    case VT_I4:
      return sizeof(std::int32_t);
    case VT_R4:
      return sizeof(float);
    case VT_VARIANT:
      return sizeof(VARIANT);
    default:
      return 0;
  }
}

// Zeroed memory from the C library; nullptr, noted as a shortfall, when it has none.
void* Zeroed(std::size_t count, std::size_t size) {
  void* memory = std::calloc(count, size);
  if (memory == nullptr) automation::NoteMemoryShortfall();
  return memory;
}

// The product of the dimensions' element counts; any zero-length dimension makes it 0.
std::size_t ElementCount(const SAFEARRAY* array) {
  std::size_t count = 1;
  for (std::uint16_t d = 0; d < array->cDims; ++d) count *= array->rgsabound[d].cElements;
  return count;
}

void ClearElements(SAFEARRAY* array) {
  const std::size_t count = ElementCount(array);
  // Only BSTR and VARIANT elements hold something to free; integers and floats need nothing.
  if (array->elementType == VT_BSTR) {
    auto* texts = static_cast<BSTR*>(array->pvData);
    for (std::size_t i = 0; i < count; ++i) SysFreeString(texts[i]);
  } else if (array->elementType == VT_VARIANT) {
    auto* values = static_cast<VARIANT*>(array->pvData);
    for (std::size_t i = 0; i < count; ++i) VariantClear(&values[i]);
  }
}

}  // namespace

extern "C" {

SAFEARRAY* SafeArrayCreate(VARTYPE elementType, std::uint32_t dimensions,
                           const SAFEARRAYBOUND* bounds) {
  const std::uint32_t size = ElementSize(elementType);
  if (size == 0 || dimensions < 1 || dimensions > 2 || bounds == nullptr) return nullptr;
  auto* array = static_cast<SAFEARRAY*>(Zeroed(1, sizeof(SAFEARRAY)));
  if (array == nullptr) return nullptr;
  array->cDims = static_cast<std::uint16_t>(dimensions);
  array->cbElements = size;
  array->elementType = elementType;
  for (std::uint32_t d = 0; d < dimensions; ++d) array->rgsabound[d] = bounds[d];
  const std::size_t count = ElementCount(array);
  // An empty array still gets one element of storage, since calloc of zero bytes may return null,
  // which the check below would take for a failure.
  array->pvData = Zeroed(count == 0 ? 1 : count, size);
  if (array->pvData == nullptr) {
    std::free(array);
    return nullptr;
  }
  return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (array == nullptr) return S_OK;
  ClearElements(array);
  std::free(array->pvData);
  std::free(array);
  return S_OK;
}

HRESULT SafeArrayCopy(const SAFEARRAY* source, SAFEARRAY** copy) {
  if (source == nullptr || copy == nullptr) return E_INVALIDARG;
  SAFEARRAY* target = SafeArrayCreate(source->elementType, source->cDims, source->rgsabound);
  // Any null from SafeArrayCreate is reported here as out of memory.
  if (target == nullptr) return E_OUTOFMEMORY;
  const std::size_t count = ElementCount(source);
  if (source->elementType == VT_BSTR) {
    const auto* from = static_cast<const BSTR*>(source->pvData);
    auto* to = static_cast<BSTR*>(target->pvData);
    // Each text is copied with its stored length, so embedded nulls survive, and a null BSTR stays
    // null.
    for (std::size_t i = 0; i < count; ++i)
      to[i] = from[i] == nullptr ? nullptr : SysAllocStringLen(from[i], SysStringLen(from[i]));
  } else if (source->elementType == VT_VARIANT) {
    const auto* from = static_cast<const VARIANT*>(source->pvData);
    auto* to = static_cast<VARIANT*>(target->pvData);
    for (std::size_t i = 0; i < count; ++i) VariantCopy(&to[i], &from[i]);
  } else {
    // Plain numbers are copied byte for byte, count times the element size.
    std::memcpy(target->pvData, source->pvData, count * source->cbElements);
  }
  *copy = target;
  return S_OK;
}

HRESULT SafeArrayGetLBound(const SAFEARRAY* array, std::uint32_t dimension, std::int32_t* bound) {
  // Dimensions are numbered from 1, so dimension 1 reads rgsabound[0].
  if (array == nullptr || bound == nullptr || dimension < 1 || dimension > array->cDims)
    return DISP_E_BADINDEX;
  *bound = array->rgsabound[dimension - 1].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(const SAFEARRAY* array, std::uint32_t dimension, std::int32_t* bound) {
  if (array == nullptr || bound == nullptr || dimension < 1 || dimension > array->cDims)
    return DISP_E_BADINDEX;
  // The upper bound is lLbound + cElements - 1: lower bound 1 with 3 elements gives 3, and an
  // empty dimension gives lLbound - 1.
  const SAFEARRAYBOUND& b = array->rgsabound[dimension - 1];
  *bound = b.lLbound + static_cast<std::int32_t>(b.cElements) - 1;
  return S_OK;
}

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const std::int32_t* indices, void** element) {
  if (array == nullptr || indices == nullptr || element == nullptr) return E_INVALIDARG;
  std::size_t offset = 0;
  std::size_t stride = 1;
  for (std::uint16_t d = 0; d < array->cDims; ++d) {
    const SAFEARRAYBOUND& b = array->rgsabound[d];
    // The subtraction is widened to 64 bits so that index minus lower bound cannot overflow. With
    // bounds {3 elements from 1, 2 elements from 0} and indices {2, 1}, both relatives are 1, so
    // the offset is 1*1 + 1*3 = 4 elements, later scaled by cbElements.
    const std::int64_t relative = std::int64_t{indices[d]} - b.lLbound;
    if (relative < 0 || relative >= std::int64_t{b.cElements}) return DISP_E_BADINDEX;
    offset += static_cast<std::size_t>(relative) * stride;
    stride *= b.cElements;
  }
  *element = static_cast<unsigned char*>(array->pvData) + offset * array->cbElements;
  return S_OK;
}

}  // extern "C"
