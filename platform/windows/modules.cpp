/*
 * Carries out the kernel32 module calls over dlopen and dlsym. LoadLibraryW maps the Windows
 * system library names to this platform library's own file. It checks every other file with
 * DamagedImage before dlopen, then records each handle with its path and load count in one shared
 * map. GetProcAddress, FreeLibrary and GetModuleFileNameW accept only handles in that map, and
 * GetModuleHandleW searches it by path. Each failure sets a per-thread last error that
 * GetLastError returns.
 */
#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../automation/bstr.h"
#include "../automation/memory_shortfalls.h"
#include "module_image.h"
#include "procedure_lookup.h"
#include "win32.h"

namespace {

constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;

// One entry per distinct dlopen handle: the path it was loaded from and how many LoadLibraryW
// calls FreeLibrary has not yet matched.
struct LoadedModule {
  std::string path;
  int loads = 0;
};

std::map<HMODULE, LoadedModule>& Modules() {
  static std::map<HMODULE, LoadedModule> modules;
  return modules;
}

// Kept per thread; a successful call leaves it as it was.
thread_local DWORD lastError = 0;

std::vector<std::string>& UnavailableProcedures() {
  static std::vector<std::string> names;
  return names;
}

bool IsUnavailable(const char* name) {
  return std::ranges::find(UnavailableProcedures(), name) != UnavailableProcedures().end();
}

// The Windows system libraries are this platform library itself.
bool IsSystemLibrary(std::u16string name) {
  // Only ASCII letters are lowered, then one trailing .dll is dropped, so "KERNEL32.DLL" and
  // "kernel32" both match; a bare ".dll" is kept whole.
  for (auto& c : name)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  if (name.size() > 4 && name.ends_with(u".dll")) name.resize(name.size() - 4);
  return name == u"user32" || name == u"gdi32" || name == u"kernel32" || name == u"oleaut32";
}

std::string PlatformLibraryPath() {
  Dl_info info{};
  // Asks the dynamic loader which file holds LoadLibraryW, that is this library; the path is empty
  // when it cannot tell.
  dladdr(reinterpret_cast<void*>(&LoadLibraryW), &info);
  return info.dli_fname != nullptr ? info.dli_fname : "";
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

namespace windows {

void SetUnavailableProcedures(std::vector<std::string> names) {
  UnavailableProcedures() = std::move(names);
}

}  // namespace windows

extern "C" {

HMODULE WINAPI LoadLibraryW(const OLECHAR* fileName) {
  if (fileName == nullptr) {
    lastError = ERROR_MOD_NOT_FOUND;
    return nullptr;
  }
  const std::u16string wide(fileName);
  const bool system = IsSystemLibrary(wide);
  const std::string path = system ? PlatformLibraryPath() : automation::Narrow(wide);
  // The system libraries are this library, loaded already; any other file that
  // the system loader would wait on or die in is refused as a damaged image.
  if (!system && windows::DamagedImage(path.c_str())) {
    lastError = ERROR_BAD_EXE_FORMAT;
    return nullptr;
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // When NoRoomToMap says so for this path the error is out of memory; any other dlopen failure
    // reports module not found.
    lastError =
        automation::NoRoomToMap(path.c_str()) ? ERROR_NOT_ENOUGH_MEMORY : ERROR_MOD_NOT_FOUND;
    return nullptr;
  }
  // dlopen hands back the same handle for a file already open, so a repeat load finds the existing
  // entry and only its count grows.
  LoadedModule& module = Modules()[handle];
  if (module.loads > 0) dlclose(handle);  // we keep one loader reference per module
  module.path = path;
  ++module.loads;
  return handle;
}

FARPROC WINAPI GetProcAddress(HMODULE module, const char* name) {
  if (!Modules().contains(module) || name == nullptr) {
    lastError = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  void* symbol = IsUnavailable(name) ? nullptr : dlsym(module, name);
  if (symbol == nullptr) lastError = ERROR_PROC_NOT_FOUND;
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL WINAPI FreeLibrary(HMODULE module) {
  const auto found = Modules().find(module);
  if (found == Modules().end()) {
    lastError = ERROR_INVALID_HANDLE;
    return 0;
  }
  if (--found->second.loads == 0) {
    Modules().erase(found);
    dlclose(module);
  }
  return 1;
}

HMODULE WINAPI GetModuleHandleW(const OLECHAR* moduleName) {
  if (moduleName == nullptr) return nullptr;
  const std::string name = automation::Narrow(moduleName);
  for (const auto& [handle, module] : Modules()) {
    if (module.path == name || BaseName(module.path) == name) return handle;
  }
  lastError = ERROR_MOD_NOT_FOUND;
  return nullptr;
}

DWORD WINAPI GetModuleFileNameW(HMODULE module, OLECHAR* buffer, DWORD size) {
  const auto found = Modules().find(module);
  if (found == Modules().end() || buffer == nullptr || size == 0) {
    lastError = ERROR_INVALID_HANDLE;
    return 0;
  }
  const std::u16string path = automation::Widen(found->second.path);
  // When the path and its terminator do not fit, the cut path is still terminated and the full
  // size is returned. For example, size 5 with a 9-character path copies 4 characters, returns 5
  // and sets ERROR_INSUFFICIENT_BUFFER.
  if (path.size() >= size) {
    path.copy(buffer, size - 1);
    buffer[size - 1] = u'\0';
    lastError = ERROR_INSUFFICIENT_BUFFER;
    return size;
  }
  path.copy(buffer, path.size());
  buffer[path.size()] = u'\0';
  return static_cast<DWORD>(path.size());
}

DWORD WINAPI GetLastError() {
  return lastError;
}

}  // extern "C"
