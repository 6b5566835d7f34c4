// The host workbook binds the library through its stubs and releases it.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "tools/host_workbook/host_workbook.h"

namespace {

namespace fs = std::filesystem;

TEST(HostWorkbookBinding, BindsAndTearsDown) {
  host_workbook::HostWorkbook workbook;
  EXPECT_EQ(workbook.bind(), 1);
  // The library works: a cleared input table stays cleared.
  workbook.typeIntoCell(u"Load Cases", 3, 2, u"2001");
  workbook.library().call("ClearLoadCasesTable");
  EXPECT_EQ(workbook.sheet(u"Load Cases").value(3, 2).type(), VT_EMPTY);
  workbook.tearDown();
  workbook.typeIntoCell(u"Load Cases", 3, 2, u"2001");
  workbook.library().call("ClearLoadCasesTable");  // unbound: does nothing
  EXPECT_EQ(workbook.sheet(u"Load Cases").value(3, 2).type(), VT_BSTR);
}

TEST(HostWorkbookBinding, ALibraryWithoutItsRuntimeAnswersZero) {
  const test_support::TempFolder folder("torvane-no-runtime");
  const fs::path copy = folder.path() / host_workbook::Library::DefaultFile().filename();
  fs::copy_file(host_workbook::Library::DefaultFile(), copy, fs::copy_options::overwrite_existing);
  {
    host_workbook::Options options;
    options.library = copy;
    host_workbook::HostWorkbook workbook(options);
    EXPECT_EQ(workbook.bind(), 0);
  }
}

}  // namespace
