#include "commands.h"

#include <algorithm>
#include <string>

#include "calculation.h"

namespace torvane_cli {
namespace {

constexpr std::string_view kSynopsis =
    "usage:\n"
    "  torvane calculate [--project FILE | --skip] [--table FILE.csv | --design-code ITEM]\n"
    "                    [--comment C] [--pdf] [--logo PICTURE] [--workbook-dir DIR]\n"
    "                    [--cancel] [--cells]\n"
    "  torvane list-design-codes\n"
    "  torvane --help\n";

constexpr std::string_view kHelp =
    "\n"
    "calculate opens the workbook as a user does, passes the project-information\n"
    "form, fills the input table, runs Calculate and prints the combinations as the\n"
    "analysis program reads them; every message box is printed on standard error.\n"
    "  --project FILE      type the project information of FILE (field = value lines)\n"
    "                      into the form\n"
    "  --skip              tick Skip on the form: no project information (the default)\n"
    "  --table FILE.csv    type the CSV file into the input table of sheet \"Load Cases\"\n"
    "                      (a line per row from row 3, columns A to W; see the README)\n"
    "  --design-code ITEM  fill the built-in sample set of a design-code item instead\n"
    "  --comment C         the comment character leading each combination header\n"
    "                      (default *; at most 8 characters, no control characters)\n"
    "  --pdf               export the output sheets as one PDF into the workbook folder\n"
    "  --logo PICTURE      choose a PNG, JPEG or GIF picture as the output sheets' logo\n"
    "  --workbook-dir DIR  the workbook's folder, where the PDF goes (default: here)\n"
    "  --cancel            answer Cancel to \"Load combinations generated!\": the run\n"
    "                      stops there (no logo, no PDF) and ends with exit status 1\n"
    "  --cells             print each line after its sheet and cell (Out_Sheet1!B4, a tab)\n"
    "  -h, --help          print this help\n"
    "list-design-codes prints the items of the design-code list, one a line.\n"
    "\n"
    "Exit status: 0 the run ended confirmed; 1 it ended otherwise (the form refused\n"
    "Next, the input check failed, the old output sheets could not be replaced,\n"
    "cancelled, the PDF asked for not written, the output could not be written, no\n"
    "memory to read the logo);\n"
    "2 bad usage or input; 130 or 143 stopped by SIGINT or SIGTERM.\n";

bool AsksForHelp(std::span<const std::string_view> arguments) {
  return arguments.empty() || arguments.front() == "help" ||
         std::ranges::any_of(arguments,
                             [](std::string_view a) { return a == "-h" || a == "--help"; });
}

int Calculate(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  const CalculationInput input = PrepareCalculation(arguments);
  host_workbook::HostWorkbook workbook(WorkbookOptions(input.options));
  return RunCalculation(input, workbook, out, err);
}

int ListDesignCodes(std::ostream& out, std::ostream& err) {
  host_workbook::HostWorkbook workbook;
  if (workbook.bind() != 1) {
    err << "torvane: the library could not be bound to the workbook\n";
    return 2;
  }
  workbook.library().call("FillLoadCaseDropDowns");
  for (const auto& item : DesignCodeItems(workbook)) out << automation::Narrow(item) << "\n";
  return 0;
}

}  // namespace

int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  try {
    if (AsksForHelp(arguments)) {
      out << kSynopsis << kHelp;
      return 0;
    }
    const std::string_view command = arguments.front();
    if (command == "calculate") return Calculate(arguments.subspan(1), out, err);
    if (command == "list-design-codes" && arguments.size() == 1) return ListDesignCodes(out, err);
    err << "torvane: unknown command\n" << kSynopsis;
    return 2;
  } catch (const UsageError& error) {
    err << "torvane: " << error.message << "\n" << kSynopsis;
    return 2;
  } catch (const InputError& error) {
    err << "torvane: " << error.message << "\n";
    return 2;
  } catch (const ResourceError& error) {
    err << "torvane: " << error.message << "\n";
    return 1;
  } catch (const std::exception& error) {
    err << "torvane: " << error.what() << "\n";
    return 2;
  }
}

}  // namespace torvane_cli
