// Binding the library to the host workbook, and the program state's start-up,
// release and resets.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "frame/entry_point.h"
#include "frame/program_state.h"
#include "frame/runtime_module.h"
#include "frame/string_table.h"
#include "platform/windows/win32.h"

// The resetting restore of the host's interface, handed to the runtime at start-up.
TORVANE_DECLARE_ENTRY(void, m6f9jph5njtewu0, w7zx2gck4891, (void* unused));

namespace torvane::frame {
namespace {

constexpr char16_t kRuntimeFileName[] = u"libtorvane-runtime.so";

// The identifiers that the library and its runtime agree on.
constexpr char16_t kIdentifier1[] = u"q7k2m9x4t";
constexpr char16_t kIdentifier2[] = u"b5w8n3r6y";
constexpr char16_t kIdentifier3[] = u"h2d6v9c4p1";
constexpr char16_t kModuleName[] = u"z8f3j7l2s5";

HMODULE runtimeModule = nullptr;
bool tearDownAtExitRegistered = false;

void TearDownAtExit();

std::u16string LibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr)
    return u"";
  char resolved[PATH_MAX];
  const char* file = realpath(info.dli_fname, resolved) != nullptr ? resolved : info.dli_fname;
  const std::u16string path = automation::Widen(file);
  const auto slash = path.find_last_of(u'/');
  return slash == std::u16string::npos ? u"" : path.substr(0, slash + 1);
}

// A process that exits while bound releases the binding before the static
// destructors of the library (and of what it reaches) run: registered after
// they were constructed, the handler runs before any of them is destroyed. A
// library unloaded earlier runs the handler at its unload.
void EnsureTearDownAtExit() {
  if (tearDownAtExitRegistered) return;
  tearDownAtExitRegistered = std::atexit(&TearDownAtExit) == 0;
}

// Loads the runtime when needed and takes over its operations.
bool BindRuntime() {
  if (runtimeModule == nullptr) {
    runtimeModule = LoadLibraryW((LibraryFolder() + kRuntimeFileName).c_str());
    if (runtimeModule == nullptr) return false;
    EnsureTearDownAtExit();
  }
  if (!host::IsBound()) {
    auto getTable = reinterpret_cast<RtGetOperationTable>(
        GetProcAddress(runtimeModule, "GetRuntimeOperationTable"));
    const RuntimeOperationTable* table = getTable ? getTable() : nullptr;
    if (table == nullptr || table->size < sizeof(RuntimeOperationTable)) return false;
    host::BindOperations(table);
  }
  return true;
}

void InitialiseLibraryState() {
  const RuntimeOperationTable& ops = host::Ops();
  ops.RegisterIdentifier1(kIdentifier1);
  ops.RegisterIdentifier2(kIdentifier2);
  ops.RegisterIdentifier3(kIdentifier3);
  ops.RegisterModuleName(kModuleName);
  ops.RegisterCallbackProc(reinterpret_cast<void*>(&m6f9jph5njtewu0));
  ops.FillStringSlots(StringSlots());
  CreateTextConstants();
  IDispatch* application = nullptr;
  if (ops.GetApplicationObject(&application) == kRtOk) {
    Application() = host::Object(application);
    if (application != nullptr) application->Release();
  }
  InitialiseWindowPlacementConstants();
  ops.StartupComplete(0);
}

void ReleaseLibraryState() {
  if (const RuntimeOperationTable* ops = host::Operations()) {
    if (ops->ShutdownHook1 != nullptr) ops->ShutdownHook1();
    if (ops->ShutdownHook2 != nullptr) ops->ShutdownHook2();
  }
  ResetModuleVariables();
  ClearPdfExportFlag();
  FreeTextConstants();
}

// After TearDown nothing of the old binding stays referenced: the string
// table, the Application, the workbook and the form instance (whose record
// the runtime frees when it is unloaded).
void DropBindingReferences() {
  FreeStringSlots();
  Application().reset();
  ThisWorkbook() = nullptr;
  ProjectInfoFormInstance() = nullptr;
}

}  // namespace
}  // namespace torvane::frame

using namespace torvane::frame;

TORVANE_ENTRY(std::int32_t, SetThisWorkbook, SetThisWorkbook, (IDispatch * workbook)) {
  if (!BindRuntime()) return 0;
  auto setWorkbook =
      reinterpret_cast<RtSetThisWorkbook>(GetProcAddress(runtimeModule, "SetThisWorkbook"));
  if (setWorkbook == nullptr) return 0;
  const std::int32_t answer = setWorkbook(workbook);
  if (workbook == nullptr) {
    ReleaseLibraryState();
    return answer;
  }
  if (answer != 0) return answer;
  InitialiseLibraryState();
  return 1;
}

TORVANE_ENTRY(void, TearDown, TearDown, ()) {
  if (runtimeModule == nullptr) return;
  ReleaseLibraryState();
  DropBindingReferences();
  // Undo every load that the bindings made: free until a call fails.
  bool lastFailed = false;
  for (int calls = 0; calls < 100 && !lastFailed; ++calls)
    lastFailed = FreeLibrary(runtimeModule) == 0;
  if (lastFailed) runtimeModule = nullptr;
  // Nothing may call into an unloaded runtime: the library counts as unbound.
  torvane::host::UnbindOperations();
}

namespace torvane::frame {

HMODULE RuntimeModule() {
  return runtimeModule;
}
const char16_t* RuntimeFileName() {
  return kRuntimeFileName;
}

namespace {

void TearDownAtExit() {
  TearDown();
}

}  // namespace

// Runs TearDown when the library leaves the process.
__attribute__((destructor)) void TearDownOnUnload() {
  TearDown();
}

}  // namespace torvane::frame
