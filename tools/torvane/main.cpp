// torvane: the command-line front end. It opens the host workbook, plays the
// user (chooses a design code and a comment character, fills the input table,
// runs Calculate, answers the messages) and prints the output sheets' lines.
#include <string_view>
#include <vector>

#include "checked_output.h"
#include "commands.h"
#include "signal_exit.h"
#include "standard_descriptors.h"

int main(int argc, char** argv) {
  // Nothing can be said where the standard error may be closed.
  if (!torvane_cli::OpenClosedStandardDescriptors()) return 1;
  torvane_cli::ExitOnInterruption();
  torvane_cli::LetWritesFail();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return torvane_cli::RunWithCheckedOutput(
      [&](std::ostream& out, std::ostream& err) { return torvane_cli::Run(arguments, out, err); });
}
