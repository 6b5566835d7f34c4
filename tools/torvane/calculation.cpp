#include "calculation.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <sstream>

#include "library_binding.h"
#include "message_answers.h"
#include "pdf_target.h"
#include "shown_text.h"

namespace torvane_cli {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kFirstInputRow = 3;
constexpr std::int32_t kFirstOutputRow = 4;
constexpr std::int32_t kLastOutputRow = 43;
constexpr std::u16string_view kLogoFrame = u"picLogo";

// Closes the workbook when the run ends, whatever the exit: its before-close
// event gives the host's interface back, as when the user closes it.
class ClosedAtTheEnd {
 public:
  explicit ClosedAtTheEnd(host_workbook::HostWorkbook& workbook) : workbook_(workbook) {}
  ClosedAtTheEnd(const ClosedAtTheEnd&) = delete;
  ClosedAtTheEnd& operator=(const ClosedAtTheEnd&) = delete;
  ~ClosedAtTheEnd() {
    try {
      workbook_.close();
    } catch (const std::exception&) {
      // The run's own result stands; a host that fails to close has no more to say.
    }
  }

 private:
  host_workbook::HostWorkbook& workbook_;
};

// The user of the host's own dialogs: the file dialog answered with the logo's
// full path, the host's prompts with their default (go ahead), as without a user.
class LogoChooser final : public excel::UserDriver {
 public:
  explicit LogoChooser(fs::path logo) : logo_(std::move(logo)) {}
  int AnswerPrompt(const excel::HostPrompt&) override { return IDOK; }
  std::optional<std::vector<std::u16string>> ChooseFiles(const excel::FileDialogRequest&) override {
    return std::vector<std::u16string>{automation::Widen(logo_.string())};
  }

 private:
  fs::path logo_;
};

// Chooses the logo as the user does: the form's logo button opens the host's
// file dialog, and the user picks the file there.
void ChooseLogo(host_workbook::HostWorkbook& workbook, excel::Control& logoButton,
                const fs::path& logo) {
  LogoChooser user(logo);
  workbook.application().setUser(&user);
  logoButton.click();
  workbook.application().setUser(nullptr);
}

// Types the project information: each header box, then each revision row
// given (ticked, then its five texts typed).
void TypeProjectInformation(const ProjectFile& project,
                            const std::function<excel::Control&(std::u16string_view)>& control) {
  for (const auto& [box, text] : project.headerTexts) control(box).setText(automation::Widen(text));
  for (std::size_t row = 0; row < kRevisionRows; ++row) {
    if (!project.revisions[row]) continue;
    const std::u16string n(1, static_cast<char16_t>(u'1' + row));
    if (!control(u"chkYesNo" + n).checked()) control(u"chkYesNo" + n).click();
    const std::u16string boxes[] = {u"txtRevNum" + n, u"txtPreBy" + n, u"txtPreDat" + n,
                                    u"txtCheBy" + n, u"txtCheDat" + n};
    for (std::size_t i = 0; i < kRevisionFields; ++i)
      control(boxes[i]).setText(automation::Widen((*project.revisions[row])[i]));
  }
}

// The user on the project-information form: types the project information, or
// ticks Skip; chooses the logo when given; then clicks Next. True when Next
// moved on to sheet "Load Cases".
bool PassProjectInfoForm(host_workbook::HostWorkbook& workbook,
                         const std::optional<ProjectFile>& project,
                         const std::optional<fs::path>& logo) {
  workbook.library().call("OpenProjectInfoFormModeless", static_cast<void*>(nullptr));
  excel::UserForm* form = workbook.projectInfoForm();
  if (form == nullptr) throw std::runtime_error("the project-information form did not open");
  const auto control = [&](std::u16string_view name) -> excel::Control& {
    excel::Control* found = form->control(name);
    if (found == nullptr) throw std::runtime_error("the form has no " + automation::Narrow(name));
    return *found;
  };
  if (project) {
    TypeProjectInformation(*project, control);
  } else if (!control(u"chkSki").checked()) {
    control(u"chkSki").click();
  }
  if (logo) ChooseLogo(workbook, control(u"cmdLogo"), *logo);
  control(u"cmdNex").click();
  const excel::Worksheet* active = workbook.workbook().activeSheet();
  return active != nullptr && active->name() == u"Load Cases" && !form->visible();
}

void FillInputTable(host_workbook::HostWorkbook& workbook, const CsvTable& table) {
  std::int32_t row = kFirstInputRow;
  for (const CsvRow& csvRow : table.rows) {
    std::int32_t column = 1;
    for (const std::string& field : csvRow.fields) {
      if (!field.empty())
        workbook.typeIntoCell(u"Load Cases", row, column, automation::Widen(field));
      ++column;
    }
    ++row;
  }
}

// The output sheets Calculate made: "Out_Sheet1", "Out_Sheet2", ...
bool IsOutputSheet(const excel::Worksheet& sheet) {
  return sheet.name().starts_with(u"Out_Sheet");
}

void PrintOutputSheets(host_workbook::HostWorkbook& workbook, bool cells, std::ostream& out) {
  for (const auto& sheet : workbook.workbook().sheets()) {
    if (!IsOutputSheet(*sheet)) continue;
    const std::string name = automation::Narrow(sheet->name());
    for (std::int32_t row = kFirstOutputRow; row <= kLastOutputRow; ++row) {
      const auto text = automation::ToText(sheet->value(row, 2).get());
      if (!text || text.value.empty()) continue;
      if (cells) out << name << "!B" << row << "\t";
      out << automation::Narrow(text.value) << "\n";
    }
  }
}

// Chooses the design code's item and fills its sample set; false when the
// item is not in the list (printed on `err`).
bool FillSampleSet(host_workbook::HostWorkbook& workbook, const std::string& designCode,
                   std::ostream& err) {
  const auto items = DesignCodeItems(workbook);
  const std::u16string item = automation::Widen(designCode);
  if (std::find(items.begin(), items.end(), item) == items.end()) {
    err << "torvane: \"" << ShownText(designCode) << "\" is not a design code; the list:\n";
    for (const auto& known : items) err << "  " << automation::Narrow(known) << "\n";
    return false;
  }
  workbook.setControlText(u"Load Cases", u"cmbDesCod", item);
  workbook.library().call("FillSampleCombinations");
  return true;
}

// The first output sheet whose logo frame lacks the logo checked, or nothing.
// The library's logo step passes over every error of its own (a file gone
// since the check, say), and would leave the logo off without a word.
std::optional<std::u16string> SheetLackingLogo(host_workbook::HostWorkbook& workbook,
                                               const excel::PictureContent& logo) {
  for (const auto& sheet : workbook.workbook().sheets()) {
    if (!IsOutputSheet(*sheet)) continue;
    const excel::Shape* frame = sheet->shape(kLogoFrame);
    const excel::PictureContent* shown = frame != nullptr ? frame->picture.content.get() : nullptr;
    if (shown == nullptr || (shown != &logo && shown->bytes != logo.bytes)) return sheet->name();
  }
  return std::nullopt;
}

// A cell whose text the PDF had to cut (and marked with an ellipsis); the
// text output printed it whole.
void ReportPrintedCuts(const excel::Recorder& recorder, std::ostream& err) {
  for (const std::u16string& cell : recorder.printedCuts())
    err << "torvane: " << automation::Narrow(cell)
        << ": cut on the printed sheet (the text output holds it whole)\n";
}

// The exit status once Calculate has run and its lines were printed on `out`,
// with its words on `err`.
int CalculationStatus(const CalculationInput& input, host_workbook::HostWorkbook& workbook,
                      const MessageOutcome& outcome, std::ostream& out, std::ostream& err) {
  const CalculateOptions& options = input.options;
  if (outcome.confirmed && outcome.pdfFailed) {
    err << "torvane: the combinations were generated but the PDF export failed\n";
    // The library deletes the earlier file first; where it could not (a
    // folder whose modes or sticky bit forbid it, a read-only file system)
    // or did not get that far, that file is still there and could be taken
    // for this run's. Where the export failed after naming this run's PDF,
    // the file there is this run's, whatever the file system tells of it: it
    // may have the inode number the delete freed and, where no birth time is
    // kept, a change time in the same whole second as the earlier file's.
    if (input.earlierPdf && !outcome.pdfNamedButFailed && StillThere(*input.earlierPdf))
      err << "torvane: the file under the PDF's name, "
          << ShownText(input.earlierPdf->path.string())
          << ", is not this run's: it was there before the run and was not deleted\n";
    return 1;
  }
  const std::optional<std::u16string> lacking =
      outcome.confirmed && options.checkedLogo ? SheetLackingLogo(workbook, *options.checkedLogo)
                                               : std::nullopt;
  if (lacking) {
    err << "torvane: the logo " << ShownText(options.logo->string()) << " is missing from "
        << automation::Narrow(*lacking) << ": the output sheets"
        << (outcome.pdfWritten ? " and the PDF " + ShownText(outcome.pdfWritten->string()) : "")
        << " were made without it\n";
    return 1;
  }
  if (outcome.confirmed) {
    if (outcome.pdfWritten) {
      err << "torvane: wrote " << ShownText(outcome.pdfWritten->string()) << "\n";
      ReportPrintedCuts(workbook.application().recorder(), err);
    }
    return 0;
  }
  if (outcome.cancelled) {
    // Said to be on standard output only once they were written there: the
    // stream is flushed first, so a lost standard output (a full disk, a
    // closed descriptor) is known.
    err << "torvane: cancelled at the final message: the combinations were generated "
        << (out.flush() ? "and are on standard output, but"
                        : "but could not be written to standard output, and")
        << " nothing after them was done (no logo on the output sheets, no PDF)\n";
    return 1;
  }
  err << "torvane: the calculation ended without output: it stopped at \"" << outcome.lastPrompt
      << "\"\n";
  return 1;
}

// The user's road from the opened workbook to the output sheets.
int PlayTheUser(const CalculationInput& input, host_workbook::HostWorkbook& workbook,
                const MessageOutcome& outcome, std::ostream& out, std::ostream& err) {
  const CalculateOptions& options = input.options;
  const excel::UserForm* form = workbook.projectInfoForm();
  if (form == nullptr || !form->visible()) {
    err << "torvane: the start-up did not show the project-information form\n";
    return 1;
  }
  if (!PassProjectInfoForm(workbook, input.project, options.logo)) {
    err << "torvane: Next did not move on from the project-information form"
        << (outcome.lastPrompt.empty() ? "" : ": " + outcome.lastPrompt) << "\n";
    return 1;
  }
  if (options.designCode && !FillSampleSet(workbook, *options.designCode, err)) return 2;
  FillInputTable(workbook, input.table);
  workbook.setControlText(u"Load Cases", u"cmbComCha", automation::Widen(options.comment));
  workbook.setCheckBox(u"Load Cases", u"chkPdf", options.pdf);
  workbook.library().call("CalculateLoadCombinations");
  PrintOutputSheets(workbook, options.cells, out);
  return CalculationStatus(input, workbook, outcome, out, err);
}

// The user's paths the host gets as they are, which its messages may repeat.
std::vector<std::string> PathsGivenToTheHost(const CalculateOptions& options) {
  std::vector<std::string> paths{options.workbookFolder.string()};
  if (options.logo) paths.push_back(options.logo->string());
  return paths;
}

}  // namespace

CalculationInput PrepareCalculation(std::span<const std::string_view> arguments) {
  CalculationInput input{ParseCalculateOptions(arguments), std::nullopt, {}, std::nullopt};
  if (input.options.project) {
    input.project = ReadProjectFile(*input.options.project);
    if (!input.project->error.empty()) throw InputError{input.project->error};
  }
  if (input.options.table) {
    input.table = ReadCsvTable(*input.options.table);
    if (!input.table.error.empty()) throw InputError{input.table.error};
  }
  input.earlierPdf = CheckThePdfsPath(input.options, input.project);
  return input;
}

host_workbook::Options WorkbookOptions(const CalculateOptions& options) {
  host_workbook::Options workbookOptions;
  // Resolved already, without dots, links or a last slash: the host joins the
  // workbook's path and the PDF's name itself.
  workbookOptions.folder = options.workbookFolder;
  return workbookOptions;
}

int RunCalculation(const CalculationInput& input, host_workbook::HostWorkbook& workbook,
                   std::ostream& out, std::ostream& err) {
  const MemoryWatch memory;
  return RunCalculation(input, workbook, out, err, memory);
}

int RunCalculation(const CalculationInput& input, host_workbook::HostWorkbook& workbook,
                   std::ostream& out, std::ostream& err, const MemoryWatch& memory) {
  memory.check();
  // Nobody reads the host's call record here: keep none.
  workbook.application().recorder().setRecording(false);
  if (workbook.bind() != 1) {
    memory.check();
    err << "torvane: " << ShownText(UnboundLibraryFault(workbook.library())) << "\n";
    return 1;
  }
  // The runtime deletes no file once memory ran short after it loaded: a
  // shortfall while the library or the runtime loaded ends the run here.
  memory.check();
  // The PDF is written, and a file deleted, under the name checked before the
  // run, or under none: a name the library lost in part is never another file's.
  workbook.application().holdToCheckedFile(
      input.options.pdf ? PdfPath(input.options, input.project).value_or(fs::path{}) : fs::path{});
  // The output sheets print the logo as it was checked, whatever becomes of its file.
  if (input.options.checkedLogo)
    workbook.application().holdPicture(
        {automation::Widen(input.options.logo->string()), input.options.checkedLogo});
  MessageOutcome outcome;
  const MessageAnswers answers(input.options.cancel, PathsGivenToTheHost(input.options),
                               PdfPathInTheExportsWords(input.options, input.project), outcome,
                               err);
  const ClosedAtTheEnd closed(workbook);
  // The front end's own last words wait until memory is known to have lasted:
  // a run that ran short of it ends as any lack of memory ends, whatever the
  // library made of it.
  std::ostringstream words;
  try {
    // The user opens the workbook: the start-up fills the lists and shows the form.
    workbook.open();
    const int status = PlayTheUser(input, workbook, outcome, out, words);
    memory.check();
    err << words.view();
    return status;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    memory.check();
    throw;
  }
}

std::vector<std::u16string> DesignCodeItems(host_workbook::HostWorkbook& workbook) {
  return workbook.sheet(u"Load Cases").control(u"cmbDesCod")->listItems();
}

}  // namespace torvane_cli
