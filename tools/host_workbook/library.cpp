/*
 * Loads a shared library with dlopen and finds its entry points by procedure name through the
 * export table. The constructor refuses a damaged image before dlopen sees it, turns a failed
 * mapping for lack of room into bad_alloc and any other failure into LibraryNotLoaded; the
 * destructor closes the handle.
 */
#include "library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <new>

#include "frame/export_table.h"
#include "platform/automation/memory_shortfalls.h"
#include "platform/windows/module_image.h"

namespace host_workbook {

std::filesystem::path Library::DefaultFile() {
  std::error_code error;
  // On error the path comes back empty, so the result is the bare basename, relative to the
  // current folder.
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return program.parent_path() / TORVANE_LIBRARY_BASENAME;
}

Library::Library(std::filesystem::path file) : file_(std::move(file)) {
  if (!file_.empty()) {
    if (const auto damaged = windows::DamagedImage(file_.c_str()))
      throw LibraryNotLoaded("cannot load " + file_.string() + ": " + *damaged);
  }
  handle_ = dlopen(file_.empty() ? nullptr : file_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    // Copied at once, since dlerror reports an error only once.
    const std::string error = dlerror();
    // No room to map it is a lack of memory, not a fault of the file.
    if (automation::NoRoomToMap(file_.c_str())) throw std::bad_alloc();
    throw LibraryNotLoaded("cannot load " + file_.string() + ": " + error);
  }
}

Library::~Library() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* Library::find(std::string_view procedure) const {
  for (const auto& entry : torvane::frame::ExportTable()) {
    if (entry.procedure != procedure) continue;
    // The first matching entry decides: its 32-bit name on a 4-byte-pointer build, otherwise its
    // 64-bit name.
    const std::string name(sizeof(void*) == 4 ? entry.name32 : entry.name64);
    return dlsym(handle_, name.c_str());
  }
  return nullptr;
}

}  // namespace host_workbook
