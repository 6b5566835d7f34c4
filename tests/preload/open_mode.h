// What the preloaded libraries' open calls pass on: the mode an open passes
// after its flags where it may create the file.
#pragma once

#include <cstdarg>

namespace preload {

inline unsigned ModeOf(int flags, va_list& rest) {
  constexpr int kCreate = 0100;          // O_CREAT
  constexpr int kTemporary = 020000000;  // __O_TMPFILE
  return (flags & kCreate) != 0 || (flags & kTemporary) == kTemporary ? va_arg(rest, unsigned) : 0;
}

}  // namespace preload
