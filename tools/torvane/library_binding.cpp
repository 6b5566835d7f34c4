#include "library_binding.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/windows/module_image.h"
#include "runtime/operation_table.h"

namespace torvane_cli {
namespace {

namespace fs = std::filesystem;

// What the library takes from its runtime when it binds: a file that loads
// but lacks one of them is not the runtime.
constexpr const char* kRuntimeEntries[] = {"GetRuntimeOperationTable", "SetThisWorkbook"};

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

// Why the runtime's operation table cannot be taken over, or nothing: the
// library takes over only a table as long as its own build's, so a runtime
// left over from another build is named as such.
std::string TableFault(void* loaded, const fs::path& runtime) {
  const auto getTable =
      reinterpret_cast<RtGetOperationTable>(dlsym(loaded, "GetRuntimeOperationTable"));
  const RuntimeOperationTable* table = getTable();
  if (table == nullptr) return ": its runtime " + runtime.string() + " gives no operation table";
  if (table->size >= sizeof(RuntimeOperationTable)) return "";
  return ": its runtime " + runtime.string() + " is not this build's: its operation table is " +
         std::to_string(table->size) + " bytes, this library needs " +
         std::to_string(sizeof(RuntimeOperationTable));
}

// The first entry the library takes from the runtime that `loaded` lacks, in
// the system loader's words, or nothing.
std::string MissingEntryFault(void* loaded, const fs::path& runtime) {
  for (const char* entry : kRuntimeEntries) {
    if (dlsym(loaded, entry) != nullptr) continue;
    const char* reason = dlerror();
    return ": its runtime " + runtime.string() + " lacks the entry " + entry + ": " +
           (reason != nullptr ? reason : "no reason given");
  }
  return "";
}

}  // namespace

std::string UnboundLibraryFault(const host_workbook::Library& library) {
  std::string fault = "the library could not be bound to the workbook";
  const std::optional<fs::path> runtime = RuntimeFile(library);
  if (!runtime) return fault;
  if (const auto damaged = windows::DamagedImage(runtime->c_str()))
    return fault + ": cannot load its runtime " + runtime->string() + ": " + *damaged;
  void* loaded = dlopen(runtime->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (loaded == nullptr) {
    const char* reason = dlerror();
    return fault + ": cannot load its runtime " + runtime->string() + ": " +
           (reason != nullptr ? reason : "no reason given");
  }
  const std::string missing = MissingEntryFault(loaded, *runtime);
  fault += missing.empty() ? TableFault(loaded, *runtime) : missing;
  dlclose(loaded);
  return fault;
}

}  // namespace torvane_cli
