// torvane: the command-line front end. It opens the host workbook, plays the
// user (chooses a design code and a comment character, fills a table, runs
// Calculate, answers the messages) and prints the output sheets' lines.
#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "usage:\n"
    "  torvane calculate [--table FILE.csv | --design-code ITEM] [--comment C] [--pdf]\n"
    "                    [--workbook-dir DIR] [--cancel] [--cells]\n"
    "  torvane list-design-codes\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "--help";
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return 0;
  }
  std::cerr << "torvane: the command \"" << command << "\" is not available yet\n" << kUsage;
  return 2;
}
