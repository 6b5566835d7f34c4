#include "commands.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "calculate_options.h"
#include "calculation.h"
#include "library_binding.h"
#include "memory_watch.h"
#include "platform/excel/pdf_export.h"
#include "shown_text.h"

namespace torvane_cli {
namespace {

constexpr std::string_view kOutOfMemory = "torvane: out of memory\n";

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
    "                      (default *; empty: each header begins with the blank before\n"
    "                      LOAD COMB; at most 8 characters, counted as UTF-16 units:\n"
    "                      one past U+FFFF, an emoji say, counts twice; no control\n"
    "                      character, line or paragraph separator, direction control\n"
    "                      or noncharacter)\n"
    "  --pdf               export the output sheets as one PDF into the workbook folder\n"
    "  --logo PICTURE      choose a PNG, JPEG or GIF picture as the output sheets' logo\n"
    "  --workbook-dir DIR  the workbook's folder, where the PDF goes (default: here)\n"
    "  --cancel            answer Cancel to \"Load combinations generated!\": the run\n"
    "                      stops there (no logo, no PDF; the combinations generated\n"
    "                      are printed) and ends with exit status 1\n"
    "  --cells             print each line after its sheet and cell (Out_Sheet1!B4, a tab)\n"
    "  -h, --help          print this help\n"
    "list-design-codes prints the items of the design-code list, one a line.\n"
    "\n"
    "Exit status: 0 the run ended confirmed; 1 it ended otherwise (the form refused\n"
    "Next, the input check failed, the old output sheets could not be replaced,\n"
    "cancelled, an output sheet without the logo asked for, the PDF asked for not\n"
    "written, the output could not be written, a library beside the program not\n"
    "loaded, the PDF's font not read, or out of memory, which is no fault of the\n"
    "input); 2 bad usage or input. SIGINT (Ctrl-C), SIGTERM, SIGHUP or SIGQUIT stops\n"
    "the run at once, leaving no part of the PDF, and ends it by that signal: the\n"
    "shell shows 130, 143, 129 or 131, and a script that ran it stops there too.\n"
    "SIGQUIT dumps core where the core-size limit (ulimit -c) allows.\n";

// True where one of `names` stands where an option may: the argument after
// an option that takes a value is that value (`--comment -h` sets the comment
// to "-h").
bool HasOption(std::span<const std::string_view> arguments,
               std::initializer_list<std::string_view> names) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (std::ranges::find(names, arguments[i]) != names.end()) return true;
    if (TakesValue(arguments[i])) ++i;
  }
  return false;
}

bool AsksForHelp(std::span<const std::string_view> arguments) {
  return arguments.empty() || arguments.front() == "help" || HasOption(arguments, {"-h", "--help"});
}

// A PDF asked for whose font cannot be read is refused before the workbook
// opens: nothing is calculated, and an earlier PDF is not touched. A run
// without the PDF draws no text and needs no font.
void RequireTheFontsForThePdf(const excel::FontLoad& fonts, const CalculateOptions& options) {
  if (!options.pdf || fonts.unreadableFile.empty()) return;
  throw ResourceError{
      "--pdf: the font " + fonts.unreadableFile +
      ", which fontconfig gives for the PDF's text, cannot be read: " + fonts.reason +
      "; nothing was calculated and no PDF written or deleted (without --pdf "
      "the run needs no font)"};
}

// A PDF whose text fontconfig gives no font file for is written all the same,
// in cairo's built-in font, and the run says so, with what would give it one.
void SayWhenThePdfIsInTheBuiltInFont(const excel::FontLoad& fonts, const CalculateOptions& options,
                                     std::ostream& err) {
  if (!options.pdf || !fonts.builtInFont) return;
  err << "torvane: the PDF's text is in cairo's built-in font: fontconfig gives no font file "
         "for sans-serif (run fc-cache -f, or install a font or list its folder in "
         "fontconfig's configuration)\n";
}

int Calculate(std::span<const std::string_view> arguments, const MemoryWatch& memory,
              std::ostream& out, std::ostream& err) {
  // A run that writes a PDF loads its fonts before any work takes memory:
  // fontconfig's loading, which the PDF would do otherwise, does not survive
  // every lack of memory. A run without it touches no font.
  excel::FontLoad fonts;
  if (HasOption(arguments, {"--pdf"})) fonts = excel::LoadFonts();
  if (fonts.noMemory) throw std::bad_alloc();
  const CalculationInput input = PrepareCalculation(arguments);
  RequireTheFontsForThePdf(fonts, input.options);
  SayWhenThePdfIsInTheBuiltInFont(fonts, input.options, err);
  host_workbook::HostWorkbook workbook(WorkbookOptions(input.options));
  return RunCalculation(input, workbook, out, err, memory);
}

int ListDesignCodes(const MemoryWatch& memory, std::ostream& out, std::ostream& err) {
  // The list needs no folder: a workbook never saved has none, so that a
  // current folder that was deleted fails nothing here.
  host_workbook::Options options;
  options.neverSaved = true;
  host_workbook::HostWorkbook workbook(options);
  if (workbook.bind() != 1) {
    memory.check();
    err << "torvane: " << ShownText(UnboundLibraryFault(workbook.library())) << "\n";
    return 1;
  }
  workbook.library().call("FillLoadCaseDropDowns");
  const std::vector<std::u16string> items = DesignCodeItems(workbook);
  memory.check();
  for (const auto& item : items) out << automation::Narrow(item) << "\n";
  return 0;
}

// The faults that end a command, each with its message (the text it repeats
// shown as ShownText shows it) and exit status. A lack of memory, while a
// message is made too, is left to Run. So is every other fault where memory
// ran short during the command: a failed allocation that a library passed
// over may be its cause (the system loader that had no memory for a library
// says it found no file). A refusal of the usage or the input keeps its words,
// and the lack of memory is said after them.
int RunReportingFaults(std::span<const std::string_view> arguments, std::ostream& out,
                       std::ostream& err) {
  const MemoryWatch memory;
  try {
    if (AsksForHelp(arguments)) {
      out << kSynopsis << kHelp;
      return 0;
    }
    const std::string_view command = arguments.front();
    if (command == "calculate") return Calculate(arguments.subspan(1), memory, out, err);
    if (command == "list-design-codes") {
      if (arguments.size() == 1) return ListDesignCodes(memory, out, err);
      err << "torvane: list-design-codes takes no argument\n" << kSynopsis;
      return 2;
    }
    err << "torvane: unknown command\n" << kSynopsis;
    return 2;
  } catch (const UsageError& error) {
    err << "torvane: " << ShownText(error.message) << "\n" << kSynopsis;
    memory.check();
    return 2;
  } catch (const InputError& error) {
    err << "torvane: " << ShownText(error.message) << "\n";
    memory.check();
    return 2;
  } catch (const ResourceError& error) {
    memory.check();
    err << "torvane: " << ShownText(error.message) << "\n";
    return 1;
  } catch (const host_workbook::LibraryNotLoaded& error) {
    memory.check();
    // The program's own files, not the input.
    err << "torvane: " << ShownText(error.what()) << "\n";
    return 1;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    memory.check();
    err << "torvane: " << ShownText(error.what()) << "\n";
    return 2;
  }
}

}  // namespace

int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  try {
    return RunReportingFaults(arguments, out, err);
  } catch (const std::bad_alloc&) {
    // A constant through the stream's own buffer: saying so needs no memory.
    err << kOutOfMemory;
    return 1;
  }
}

}  // namespace torvane_cli
