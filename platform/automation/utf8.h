// Conversions between the host's UTF-16 texts and the UTF-8 that files,
// arguments and the drawing library use. Both are total: a malformed input
// never fails or corrupts its neighbours, it becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "types.h"

namespace automation {

inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

// Decodes UTF-8 strictly: an overlong form, an encoded surrogate, a code
// point past U+10FFFF, a stray continuation byte or a sequence cut short
// becomes one U+FFFD per maximal invalid part, and decoding resumes at the
// first byte that did not belong to it.
TORVANE_PLATFORM_API std::u16string Widen(std::string_view narrow);

// Encodes UTF-16 as UTF-8; a surrogate without its partner becomes U+FFFD,
// so the result is always valid UTF-8.
TORVANE_PLATFORM_API std::string Narrow(std::u16string_view wide);

}  // namespace automation
