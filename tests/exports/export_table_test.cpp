// The built library exports every entry point of the export table under the
// name of its build, and the table itself is consistent.
#include "frame/export_table.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>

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

TEST(Exports, NamesAreUniqueAndGuardsMatchTheirCount) {
  std::set<std::string_view> names64, names32;
  int guarded = 0;
  for (const auto& entry : ExportTable()) {
    EXPECT_TRUE(names64.insert(entry.name64).second) << entry.name64;
    EXPECT_TRUE(names32.insert(entry.name32).second) << entry.name32;
    EXPECT_EQ(entry.argumentBytes32 % 4, 0) << entry.name64;
    guarded += entry.guarded ? 1 : 0;
  }
  EXPECT_LE(guarded, 26);
}

}  // namespace
