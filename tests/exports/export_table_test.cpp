// The built library exports every entry point of the export table under the
// name of its build, and the table agrees with the entries as defined: their
// argument bytes, and which of them are guarded.
#include "frame/export_table.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "frame/entry_point.h"

namespace {

using torvane::frame::ExportTable;

TEST(Exports, EveryEntryOfTheTableIsExportedUnderItsBuildsName) {
  void* library = dlopen(TORVANE_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const bool is32 = sizeof(void*) == 4;
  for (const auto& entry : ExportTable()) {
    const std::string name(is32 ? entry.name32 : entry.name64);
    EXPECT_NE(dlsym(library, name.c_str()), nullptr) << entry.procedure << " as " << name;
  }
  dlclose(library);
}

TEST(Exports, NamesAreUnique) {
  std::set<std::string_view> names64, names32;
  for (const auto& entry : ExportTable()) {
    EXPECT_TRUE(names64.insert(entry.name64).second) << entry.name64;
    EXPECT_TRUE(names32.insert(entry.name32).second) << entry.name32;
  }
}

// Every defined entry point is in the table, and the table's argument bytes
// are those of its signature in the 32-bit build.
TEST(Exports, ArgumentBytesAreThoseOfTheEntriesSignatures) {
  std::map<std::string_view, std::uint16_t> defined;
  for (const auto& signature : torvane::frame::EntrySignatures())
    EXPECT_TRUE(defined.emplace(signature.name64, signature.argumentBytes32).second)
        << signature.name64;
  for (const auto& entry : ExportTable()) {
    const auto found = defined.find(entry.name64);
    if (found == defined.end()) {
      ADD_FAILURE() << entry.procedure << " is not defined as an entry point";
      continue;
    }
    EXPECT_EQ(entry.argumentBytes32, found->second) << entry.procedure;
    defined.erase(found);
  }
  for (const auto& [name, bytes] : defined) ADD_FAILURE() << name << " is missing from the table";
}

// The entry points that do nothing while the library is not bound, by their
// 64-bit export names: those of sheet "Load Cases" (Calculate, Clear, tips,
// opening the form), the message-style preparers, the workbook's opening, lock
// and fixed-flag restores, the sheet-activation handler, and the form's event
// and button procedures.
const std::set<std::string_view> kGuardedEntries = {
    "c5jtvrgf6",       "w4c95co9vkds9ew", "n8u849geknofew4", "f6cpyks1g4kmtio", "y4qk1f4t",
    "o0wpfo8sub",      "n7nfvylul1seg",   "e8x84wtozpc2utc", "e8r1xhgp",        "f8x4th4gyd",
    "d0kx4kv7xw",      "m6f9jph5njtewu0", "i3dxlrogskfxut0", "s5aphj94l6ek",    "g6ln9fcbxe5d4nq",
    "w0zfymedh4vmbz",  "r4abexc62a4d20",  "z3sdre8eqkhl",    "h2fvz3s6hwfx5",   "p2xngn63oqsrx8",
    "h7w9pfpldnsb27a", "s6nquye5",        "v7sdieb6",        "e3p5nixh",        "i1pj0sutqevtwc1",
    "j6hk9g1fyd",
};

TEST(Exports, ExactlyTheGuardedEntriesAreMarkedGuarded) {
  ASSERT_EQ(kGuardedEntries.size(), 26u);
  for (const auto& entry : ExportTable())
    EXPECT_EQ(entry.guarded, kGuardedEntries.contains(entry.name64)) << entry.procedure;
}

}  // namespace
