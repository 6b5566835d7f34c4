#include "library_binding.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>

namespace torvane_cli {
namespace {

namespace fs = std::filesystem;

// The runtime's file as the library finds it: beside the library's own file,
// links resolved; nothing when the library's file is not known.
std::optional<fs::path> RuntimeFile(const host_workbook::Library& library) {
  Dl_info info{};
  void* entry = library.find("SetThisWorkbook");
  if (entry == nullptr || dladdr(entry, &info) == 0 || info.dli_fname == nullptr)
    return std::nullopt;
  std::error_code error;
  const fs::path resolved = fs::canonical(info.dli_fname, error);
  return (error ? fs::path(info.dli_fname) : resolved).parent_path() / TORVANE_RUNTIME_FILE_NAME;
}

}  // namespace

std::string UnboundLibraryFault(const host_workbook::Library& library) {
  std::string fault = "the library could not be bound to the workbook";
  const std::optional<fs::path> runtime = RuntimeFile(library);
  if (!runtime) return fault;
  void* loaded = dlopen(runtime->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (loaded != nullptr) {
    dlclose(loaded);
    return fault;
  }
  const char* reason = dlerror();
  return fault + ": cannot load its runtime " + runtime->string() + ": " +
         (reason != nullptr ? reason : "no reason given");
}

}  // namespace torvane_cli
