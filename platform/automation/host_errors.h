// The error numbers the host reports, shared by the spreadsheet's object model
// and the rooms it calls on (its pictures and its file replacement).
#pragma once

#include <cstdint>

namespace automation::host_errors {

enum HostErrorNumber : std::int32_t {
  kInvalidCall = 5,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDecoderNotLoaded = 48,  // as the host's "Error in loading DLL"
  kTypeMismatch = 13,
  kArgumentNotOptional = 449,
  kInvalidPropertyValue = 380,
  kObjectRequired = 424,
  kMemberNotFound = 438,
  kObjectGone = 440,
  kHostRefused = 1004,
  kCannotTakeFocus = 2110,
  kItemNotFound = static_cast<std::int32_t>(0x80070057u),
};

}  // namespace automation::host_errors
