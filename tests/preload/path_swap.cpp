// A library the tests preload into the front end: it swaps a file for another
// at one chosen stat or open of the file's path, as another program could
// between any two system calls. The environment says what to do:
//   PATH_SWAP_NAME  the file's name: a path ending in it is watched
//   PATH_SWAP_AT    which access of a watched path (1 for the first) swaps
//   PATH_SWAP_FROM  what takes the file's place then (renamed over it)
//   PATH_SWAP_TARGET  the file swapped, where another than the watched path
//   PATH_SWAP_LOG   a file that gets a line for each access: the call's name
// Only <dlfcn.h> and the string functions are included: the system headers'
// own declarations of stat and open differ from build to build (stat64 and
// open64 under large-file support), and every call goes on to the real one.
#include <dlfcn.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "open_mode.h"

namespace {

int accesses = 0;

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool Watched(const char* path) {
  const char* name = std::getenv("PATH_SWAP_NAME");
  if (path == nullptr || name == nullptr) return false;
  const std::size_t length = std::strlen(path);
  const std::size_t nameLength = std::strlen(name);
  return length >= nameLength && std::strcmp(path + length - nameLength, name) == 0 &&
         (length == nameLength || path[length - nameLength - 1] == '/');
}

void Log(const char* call) {
  const char* log = std::getenv("PATH_SWAP_LOG");
  if (log == nullptr) return;
  constexpr int kAppendCreate = 02000 | 0100 | 01;  // O_APPEND | O_CREAT | O_WRONLY
  const int file = Real<int (*)(const char*, int, ...)>("open")(log, kAppendCreate, 0644);
  if (file < 0) return;
  const auto write = Real<long (*)(int, const void*, unsigned long)>("write");
  write(file, call, std::strlen(call));
  write(file, "\n", 1);
  Real<int (*)(int)>("close")(file);
}

// Counts an access of `path` by `call`, and swaps the file at the one chosen.
void Access(const char* path, const char* call) {
  if (!Watched(path)) return;
  Log(call);
  const char* at = std::getenv("PATH_SWAP_AT");
  const char* from = std::getenv("PATH_SWAP_FROM");
  if (at == nullptr || from == nullptr || ++accesses != std::atoi(at)) return;
  const char* target = std::getenv("PATH_SWAP_TARGET");
  if (target == nullptr) target = path;
  // A folder is not renamed over a file: the file goes first.
  Real<int (*)(const char*)>("unlink")(target);
  Real<int (*)(const char*, const char*)>("rename")(from, target);
}

}  // namespace

// The calls that reach a file by its path, each logged under its own name.
extern "C" {

int stat(const char* path, void* buffer) {
  Access(path, "stat");
  return Real<int (*)(const char*, void*)>("stat")(path, buffer);
}
int stat64(const char* path, void* buffer) {
  Access(path, "stat");
  return Real<int (*)(const char*, void*)>("stat64")(path, buffer);
}
int lstat(const char* path, void* buffer) {
  Access(path, "lstat");
  return Real<int (*)(const char*, void*)>("lstat")(path, buffer);
}
int lstat64(const char* path, void* buffer) {
  Access(path, "lstat");
  return Real<int (*)(const char*, void*)>("lstat64")(path, buffer);
}
int fstatat(int folder, const char* path, void* buffer, int flags) {
  Access(path, "stat");
  return Real<int (*)(int, const char*, void*, int)>("fstatat")(folder, path, buffer, flags);
}
int fstatat64(int folder, const char* path, void* buffer, int flags) {
  Access(path, "stat");
  return Real<int (*)(int, const char*, void*, int)>("fstatat64")(folder, path, buffer, flags);
}
int statx(int folder, const char* path, int flags, unsigned mask, void* buffer) {
  Access(path, "stat");
  return Real<int (*)(int, const char*, int, unsigned, void*)>("statx")(folder, path, flags, mask,
                                                                        buffer);
}
int open(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const unsigned mode = preload::ModeOf(flags, rest);
  va_end(rest);
  Access(path, "open");
  return Real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
}
int open64(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const unsigned mode = preload::ModeOf(flags, rest);
  va_end(rest);
  Access(path, "open");
  return Real<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
}
int openat(int folder, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const unsigned mode = preload::ModeOf(flags, rest);
  va_end(rest);
  Access(path, "open");
  return Real<int (*)(int, const char*, int, ...)>("openat")(folder, path, flags, mode);
}
int openat64(int folder, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const unsigned mode = preload::ModeOf(flags, rest);
  va_end(rest);
  Access(path, "open");
  return Real<int (*)(int, const char*, int, ...)>("openat64")(folder, path, flags, mode);
}
void* fopen(const char* path, const char* mode) {
  Access(path, "open");
  return Real<void* (*)(const char*, const char*)>("fopen")(path, mode);
}
void* fopen64(const char* path, const char* mode) {
  Access(path, "open");
  return Real<void* (*)(const char*, const char*)>("fopen64")(path, mode);
}

}  // extern "C"
