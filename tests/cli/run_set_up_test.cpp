// What a run of `calculate` sets up before its work: the fonts the PDF is drawn
// in, loaded first, and a watch on memory that learns of every allocation that
// fails, its error passed over or not.
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string_view>
#include <vector>

#include "cli/memory_runs_out.h"
#include "platform/excel/pdf_export.h"
#include "tools/torvane/commands.h"
#include "tools/torvane/memory_watch.h"

namespace {

// fontconfig's loading does not survive every lack of memory: the fonts are
// loaded before anything else, so before an input is read and refused.
TEST(RunSetUp, TheFontsAreLoadedBeforeTheInputIsRead) {
  const std::uint64_t before = excel::FontLoadCount();
  const std::vector<std::string_view> arguments = {"calculate", "--table", "/nonexistent/t.csv"};
  std::ostringstream out, err;
  EXPECT_EQ(torvane_cli::Run(arguments, out, err), 2);
  EXPECT_EQ(err.str().rfind("torvane: cannot read /nonexistent/t.csv", 0), 0u) << err.str();
  EXPECT_EQ(excel::FontLoadCount(), before + 1);
}

// An allocation whose failure its caller passes over (as the library may) is
// known to the run all the same: operator new calls the watch's new-handler
// before it throws.
TEST(RunSetUp, TheMemoryWatchLearnsOfAFailedAllocationWhoseErrorWasPassedOver) {
  const std::new_handler before = std::get_new_handler();
  {
    const torvane_cli::MemoryWatch watch;
    EXPECT_NO_THROW(watch.check());
    try {
      const cli_test::MemoryRunsOut noMemory(0);
      // operator new itself (the sanitizers' runtime serves arrays on its own,
      // and a new-expression whose object is unused may be left out).
      ::operator delete(::operator new(64));
    } catch (const std::bad_alloc&) {
      // Passed over.
    }
    EXPECT_THROW(watch.check(), std::bad_alloc);
  }
  EXPECT_EQ(std::get_new_handler(), before);
}

}  // namespace
