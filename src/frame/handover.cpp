// The hand-over entries: how the workbook hands the library its document
// object, its service procedures and its events, and learns the runtime's folder.
#include <string>

#include "frame/program_state.h"
#include "frame/runtime_module.h"

using namespace torvane::frame;

// Only type 3 stores the object, as the pointer was passed and without a reference of its own.
// Every type, stored or not, is returned unchanged.
TORVANE_ENTRY(std::uint32_t, l8bqmhw9j62lqd, l8bqmhw9j62lqd,
              (std::uint32_t type, IDispatch* object)) {
  if (type == 3) ThisWorkbook() = object;
  return type;
}

// Each known type fills its own WorkbookServices slot, and a repeated type overwrites the earlier
// procedure. Any other type, including 4, is ignored but still returned.
TORVANE_ENTRY(std::uint32_t, z2go2evoq, z2go2evoq, (std::uint32_t type, void* procedure)) {
  WorkbookServices& services = Services();
  switch (type) {
    case 1:
      services.FormCollectionCallback = reinterpret_cast<FormCollectionProcedure>(procedure);
      break;
    case 2:
      services.FormLoadCallback = reinterpret_cast<FormLoadProcedure>(procedure);
      break;
    case 3:
      services.ObjectUnloadCallback = reinterpret_cast<ObjectUnloadProcedure>(procedure);
      break;
    case 5:
      services.ObjectFactoryCallback = reinterpret_cast<ObjectFactoryProcedure>(procedure);
      break;
    default:
      break;
  }
  return type;
}

// Forwards the byref pointers of the three VARIANTs and the count to the runtime's event handler
// when one is bound. The result is 0 either way.
TORVANE_ENTRY(std::int32_t, l7ixg5d4qvkbv, l7ixg5d4qvkbv,
              (std::uint32_t number, VARIANT a, VARIANT b, VARIANT c, std::int32_t n)) {
  const RuntimeOperationTable* ops = torvane::host::Operations();
  if (ops != nullptr && ops->HandleWorkbookEvent != nullptr)
    ops->HandleWorkbookEvent(number, a.byref, b.byref, c.byref, n);
  return 0;
}

// A cancel the workbook already set is returned as it is. Otherwise the runtime's check may set
// it, and only if it stays 0 does the final hook decide the result.
TORVANE_ENTRY(std::int32_t, y6ak81nhmtwt, y6ak81nhmtwt, (std::int16_t * cancel)) {
  if (cancel == nullptr) return 0;
  if (*cancel != 0) return *cancel;
  const RuntimeOperationTable* ops = torvane::host::Operations();
  if (ops == nullptr) return 0;
  if (ops->CloseHookCheck != nullptr) ops->CloseHookCheck(cancel);
  if (*cancel != 0) return *cancel;
  return ops->CloseHookFinal != nullptr ? ops->CloseHookFinal() : 0;
}

TORVANE_ENTRY(VARIANT, c2ju4fyprfknz2m, c2ju4fyprfknz2m, ()) {
  constexpr DWORD kRoom = 1024;
  constexpr std::size_t kLongestFolder = 255;
  HMODULE module = GetModuleHandleW(RuntimeFileName());
  if (module == nullptr) return automation::MakeEmpty();
  OLECHAR buffer[kRoom] = {};
  const DWORD length = GetModuleFileNameW(module, buffer, kRoom);
  // A zero length means failure and a full buffer means truncation, so both return Empty.
  if (length == 0 || length >= kRoom) return automation::MakeEmpty();
  const std::u16string path(buffer, length);
  const std::size_t driveLength = path.size() >= 2 && path[1] == u':' ? 2 : 0;
  const std::size_t last = path.find_last_of(u"\\/");
  std::u16string drive = path.substr(0, driveLength);
  std::u16string folder = last == std::u16string::npos || last < driveLength
                              ? u""
                              : path.substr(driveLength, last + 1 - driveLength);
  if (folder.size() > kLongestFolder) drive.clear(), folder.clear();
  return automation::MakeText(drive + folder);
}
