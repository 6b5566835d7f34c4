// A library the tests preload into the front end: it logs every file that a
// call to open puts on a standard descriptor (0, 1 or 2), so that a test sees
// a file take the place of a stream that was closed. The environment names
// the log: DESCRIPTOR_WATCH_LOG, a file that gets "PATH -> N" for each.
// As in path_swap.cpp, only <dlfcn.h> and the string functions are included,
// and every call goes on to the real one.
#include <dlfcn.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "open_mode.h"

namespace {

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Notes `path` where it was opened on a standard descriptor.
int Watched(const char* path, int descriptor) {
  const char* log = std::getenv("DESCRIPTOR_WATCH_LOG");
  if (log == nullptr || descriptor < 0 || descriptor > 2) return descriptor;
  constexpr int kAppendCreate = 02000 | 0100 | 01;  // O_APPEND | O_CREAT | O_WRONLY
  const int file = Real<int (*)(const char*, int, ...)>("open")(log, kAppendCreate, 0644);
  if (file < 0) return descriptor;
  const auto write = Real<long (*)(int, const void*, unsigned long)>("write");
  const char number = static_cast<char>('0' + descriptor);
  write(file, path, std::strlen(path));
  write(file, " -> ", 4);
  write(file, &number, 1);
  write(file, "\n", 1);
  Real<int (*)(int)>("close")(file);
  return descriptor;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const unsigned mode = preload::ModeOf(flags, rest);
  va_end(rest);
  return Watched(path, Real<int (*)(const char*, int, ...)>("open")(path, flags, mode));
}
int open64(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const unsigned mode = preload::ModeOf(flags, rest);
  va_end(rest);
  return Watched(path, Real<int (*)(const char*, int, ...)>("open64")(path, flags, mode));
}
int openat(int folder, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const unsigned mode = preload::ModeOf(flags, rest);
  va_end(rest);
  return Watched(path,
                 Real<int (*)(int, const char*, int, ...)>("openat")(folder, path, flags, mode));
}
int openat64(int folder, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const unsigned mode = preload::ModeOf(flags, rest);
  va_end(rest);
  return Watched(path,
                 Real<int (*)(int, const char*, int, ...)>("openat64")(folder, path, flags, mode));
}
}
