// The library as the workbook loads it: by file, with its entry points found
// under the export names of this build.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frame/entry_point.h"

namespace host_workbook {

struct MissingEntryPoint : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The library's file could not be loaded: "cannot load PATH: REASON".
struct LibraryNotLoaded : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Library {
 public:
  // Loads the library file; the default is the deliverable beside this program.
  // An empty path stands for the program itself, for a test program that
  // holds the library's code. A file the system loader would wait on or die
  // in (windows::DamagedImage) is not handed to it.
  explicit Library(std::filesystem::path file = DefaultFile());
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library();

  static std::filesystem::path DefaultFile();
  const std::filesystem::path& file() const { return file_; }

  // The address of the entry point of `procedure` (its name in the export
  // table), or null when the library does not export it.
  void* find(std::string_view procedure) const;
  // The entry point as a function of this build's calling convention.
  template <class Result, class... Arguments>
  auto entry(std::string_view procedure) const {
    using Function = Result(TORVANE_STDCALL*)(Arguments...);
    void* address = find(procedure);
    if (address == nullptr) throw MissingEntryPoint("no entry point for " + std::string(procedure));
    return reinterpret_cast<Function>(address);
  }
  // Calls an entry point.
  template <class Result = void, class... Arguments>
  Result call(std::string_view procedure, Arguments... arguments) const {
    return entry<Result, Arguments...>(procedure)(arguments...);
  }

 private:
  std::filesystem::path file_;
  void* handle_ = nullptr;
};

}  // namespace host_workbook
