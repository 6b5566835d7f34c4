// A runtime of another build, which the front end's tests put in the runtime's
// place beside a copy of the library: it loads, and the library cannot bind
// it. Built once for each kind:
//   FOREIGN_RUNTIME_NO_SET_WORKBOOK  lacks the entry SetThisWorkbook
//   FOREIGN_RUNTIME_NO_TABLE         gives no operation table
//   FOREIGN_RUNTIME_SHORT_TABLE      gives a table one operation shorter than
//                                    this build's, as an older build would
// None gives a table the library takes, so the library never calls into it.
#include "runtime/operation_table.h"

namespace {

#if defined(FOREIGN_RUNTIME_SHORT_TABLE)
// Its size alone is read: no operation of it is ever called.
RuntimeOperationTable ShortTable() {
  RuntimeOperationTable table{};
  table.size = static_cast<std::uint32_t>(sizeof(RuntimeOperationTable) - sizeof(void (*)()));
  return table;
}
const RuntimeOperationTable kShortTable = ShortTable();
#endif

}  // namespace

extern "C" {

const RuntimeOperationTable* GetRuntimeOperationTable() {
#if defined(FOREIGN_RUNTIME_SHORT_TABLE)
  return &kShortTable;
#else
  return nullptr;
#endif
}

#if !defined(FOREIGN_RUNTIME_NO_SET_WORKBOOK)
std::int32_t SetThisWorkbook(IDispatch*) {
  return 0;
}
#endif
}
