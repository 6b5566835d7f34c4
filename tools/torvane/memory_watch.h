// A lack of memory anywhere in a run of the library. The library may pass
// over an error for it (On Error Resume Next) or end without a word of it, so
// the run watches the platform's record of shortfalls, to which it adds every
// allocation of its process that fails (operator new's handler).
#pragma once

#include <cstdint>
#include <new>

namespace torvane_cli {

class MemoryWatch {
 public:
  MemoryWatch();
  ~MemoryWatch();
  MemoryWatch(const MemoryWatch&) = delete;
  MemoryWatch& operator=(const MemoryWatch&) = delete;

  // Throws std::bad_alloc when memory ran short since the watch began: the
  // run then ends as any lack of memory ends it, before its other words.
  void check() const;

 private:
  std::uint64_t before_;
  std::new_handler previous_;
};

}  // namespace torvane_cli
