// A run that ends early after the workbook was opened still closes it as the
// user does: the before-close event gives the host's interface back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "tools/torvane/calculation.h"

namespace {

namespace fs = std::filesystem;

class CliClosing : public cli_test::CliFolder {
 protected:
  // Runs `torvane calculate ARGUMENTS` in process and checks what the
  // workbook's close left behind.
  void RunAndExpectTheRestore(std::vector<std::string> arguments, int status,
                              const std::string& message) {
    arguments.insert(arguments.end(), {"--workbook-dir", folder.string()});
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const torvane_cli::CalculationInput input = torvane_cli::PrepareCalculation(views);
    host_workbook::Options options = torvane_cli::WorkbookOptions(input.options);
    options.library = TORVANE_LIBRARY_FILE;
    host_workbook::HostWorkbook workbook(options);
    int beforeCloseEvents = 0;
    workbook.setEventObserver([&](std::u16string_view event) {
      if (event == u"WorkbookBeforeClose") ++beforeCloseEvents;
    });
    std::ostringstream out, err;
    EXPECT_EQ(torvane_cli::RunCalculation(input, workbook, out, err), status) << err.str();
    EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    EXPECT_EQ(beforeCloseEvents, 1);
    EXPECT_TRUE(workbook.workbook().closed());
    for (const auto bar : {u"Ply", u"Workbook tabs", u"Control Toolbox"})
      EXPECT_TRUE(workbook.application().commandBarEnabled(bar)) << automation::Narrow(bar);
    EXPECT_TRUE(workbook.application().flags().displayHeadings);
  }
};

TEST_F(CliClosing, ARefusedNextEndsWithStatusOneAfterTheRestore) {
  std::ofstream(folder / "project.txt") << "member-designation = LC.\n";
  RunAndExpectTheRestore({"--project", (folder / "project.txt").string()}, 1,
                         "Next did not move on");
}

TEST_F(CliClosing, AnUnknownDesignCodeEndsWithStatusTwoAfterTheRestore) {
  RunAndExpectTheRestore({"--design-code", "NOPE"}, 2, "\"NOPE\" is not a design code");
}

}  // namespace
