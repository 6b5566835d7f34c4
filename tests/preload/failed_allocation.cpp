// A library the tests preload into the front end: it makes one allocation of
// the process fail, as where memory runs out for that one and a library
// passes over it. It defines malloc and its kin, as an allocator preloaded in
// front of the C library's does, and forwards each to the C library's own
// entry points (__libc_malloc and the rest); the front end's allocator, first
// in the lookup order, reaches these as the next allocator. The environment
// says which allocation fails:
//   FAILED_ALLOCATION_AT      which one (1 for the first) of those counted
//   FAILED_ALLOCATION_OF      "realloc": count only reallocs that allocate;
//                             else every allocation counts
//   FAILED_ALLOCATION_INSIDE  "deflateInit2_": count only the allocations made
//                             inside zlib's deflateInit2_ (cairo's compressed
//                             streams); "dlopen": only those inside the system
//                             loader's dlopen; "FcInit": only those inside
//                             fontconfig's FcInit; else every allocation counts
//   FAILED_ALLOCATION_LOG     a file that gets the line "failed" when the
//                             chosen allocation was made and failed
// Only <dlfcn.h> and the string functions are included, as in path_swap.cpp.
#include <dlfcn.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The settings, read at the first allocation counted; getenv takes no memory.
struct Settings {
  bool read = false;
  long at = 0;
  const char* inside = nullptr;  // the function whose allocations count, if any
  bool reallocOnly = false;
  const char* log = nullptr;
};
Settings settings;
long counted = 0;
thread_local int insideCounted = 0;

void ReadSettings() {
  if (settings.read) return;
  settings.read = true;
  const char* at = std::getenv("FAILED_ALLOCATION_AT");
  settings.at = at != nullptr ? std::atol(at) : 0;
  settings.inside = std::getenv("FAILED_ALLOCATION_INSIDE");
  const char* of = std::getenv("FAILED_ALLOCATION_OF");
  settings.reallocOnly = of != nullptr && std::strcmp(of, "realloc") == 0;
  settings.log = std::getenv("FAILED_ALLOCATION_LOG");
}

constexpr int kAppendCreate = 02000 | 0100 | 01;  // O_APPEND | O_CREAT | O_WRONLY

void LogFailure() {
  if (settings.log == nullptr) return;
  const int file = Next<int (*)(const char*, int, ...)>("open")(settings.log, kAppendCreate, 0644);
  if (file < 0) return;
  Next<long (*)(int, const void*, unsigned long)>("write")(file, "failed\n", 7);
  Next<int (*)(int)>("close")(file);
}

enum class Kind { kRealloc, kOther };

// True for the one allocation chosen to fail.
bool FailsNow(Kind kind = Kind::kOther) {
  ReadSettings();
  if (settings.inside != nullptr && insideCounted == 0) return false;
  if (settings.reallocOnly && kind != Kind::kRealloc) return false;
  if (++counted != settings.at) return false;
  LogFailure();
  return true;
}

// The allocations inside `function` counted, for as long as the object lives,
// where they are the ones the environment chose.
class Counted {
 public:
  explicit Counted(const char* function) {
    const char* inside = std::getenv("FAILED_ALLOCATION_INSIDE");
    counts_ = inside != nullptr && std::strcmp(inside, function) == 0 ? 1 : 0;
    insideCounted += counts_;
  }
  ~Counted() { insideCounted -= counts_; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

 private:
  int counts_;
};

}  // namespace

extern "C" {

void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
void* __libc_memalign(std::size_t alignment, std::size_t size);

__attribute__((visibility("default"))) void* malloc(std::size_t size) {
  return FailsNow() ? nullptr : __libc_malloc(size);
}

__attribute__((visibility("default"))) void* calloc(std::size_t count, std::size_t size) {
  return FailsNow() ? nullptr : __libc_calloc(count, size);
}

// realloc(block, 0) frees the block: no allocation to fail.
__attribute__((visibility("default"))) void* realloc(void* block, std::size_t size) {
  if (size != 0 && FailsNow(Kind::kRealloc)) return nullptr;
  return __libc_realloc(block, size);
}

__attribute__((visibility("default"))) void free(void* block) {
  __libc_free(block);
}

__attribute__((visibility("default"))) void* memalign(std::size_t alignment, std::size_t size) {
  return FailsNow() ? nullptr : __libc_memalign(alignment, size);
}

// zlib's deflateInit2_, counted around: the allocations of its stream's state.
__attribute__((visibility("default"))) int deflateInit2_(void* stream, int level, int method,
                                                         int windowBits, int memLevel, int strategy,
                                                         const char* version, int streamSize) {
  using DeflateInit = int (*)(void*, int, int, int, int, int, const char*, int);
  static const DeflateInit next = Next<DeflateInit>("deflateInit2_");
  const Counted counted("deflateInit2_");
  return next(stream, level, method, windowBits, memLevel, strategy, version, streamSize);
}

// fontconfig's FcInit, counted around: its configuration and font folders read.
__attribute__((visibility("default"))) int FcInit() {
  static const auto next = Next<int (*)()>("FcInit");
  const Counted counted("FcInit");
  return next();
}

// The system loader's dlopen, counted around: its own allocations for the
// library, then those of the library's static initialisers.
__attribute__((visibility("default"))) void* dlopen(const char* file, int mode) {
  using Open = void* (*)(const char*, int);
  static const Open next = Next<Open>("dlopen");
  const Counted counted("dlopen");
  return next(file, mode);
}
}
