#include "commands.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "csv_table.h"
#include "platform/windows/message_box.h"
#include "project_file.h"
#include "tools/host_workbook/host_workbook.h"

namespace torvane_cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "usage:\n"
    "  torvane calculate [--project FILE | --skip] [--table FILE.csv | --design-code ITEM]\n"
    "                    [--comment C] [--pdf] [--logo PICTURE] [--workbook-dir DIR]\n"
    "                    [--cancel] [--cells]\n"
    "  torvane list-design-codes\n";

constexpr std::u16string_view kGeneratedMessage = u"Load combinations generated!";
constexpr std::u16string_view kKeepDataQuestion = u"Open application with the data last saved?";
constexpr std::u16string_view kPdfExportFailedTitle = u"PDF Export Failed";
constexpr std::int32_t kFirstOutputRow = 4;
constexpr std::int32_t kLastOutputRow = 43;
// The comment list offers one character; a few more are taken as the user's
// own mark, a longer text is refused (it is copied into every combination).
constexpr std::size_t kMaxCommentLength = 8;

struct CalculateOptions {
  std::optional<fs::path> project;
  bool skip = false;
  std::optional<fs::path> table;
  std::optional<std::string> designCode;
  std::string comment = "*";
  bool pdf = false;
  std::optional<fs::path> logo;
  fs::path workbookFolder = fs::current_path();
  bool cancel = false;
  bool cells = false;
};

struct UsageError {
  std::string message;
};

// A logo the host cannot read would be left off the output sheets without a
// word: refuse it at once with the host's own error.
void CheckPicture(const fs::path& file) {
  try {
    excel::LoadPicture(automation::Widen(file.string()));
  } catch (const automation::DispatchFailure& failure) {
    throw UsageError{"--logo: " + automation::Narrow(failure.description)};
  }
}

CalculateOptions ParseCalculate(std::span<const std::string_view> arguments) {
  CalculateOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= arguments.size()) throw UsageError{std::string(argument) + " needs a value"};
      return std::string(arguments[++i]);
    };
    if (argument == "--project") {
      options.project = value();
    } else if (argument == "--skip") {
      options.skip = true;
    } else if (argument == "--table") {
      options.table = value();
    } else if (argument == "--design-code") {
      options.designCode = value();
    } else if (argument == "--comment") {
      options.comment = value();
    } else if (argument == "--logo") {
      options.logo = value();
    } else if (argument == "--workbook-dir") {
      options.workbookFolder = value();
    } else if (argument == "--pdf") {
      options.pdf = true;
    } else if (argument == "--cancel") {
      options.cancel = true;
    } else if (argument == "--cells") {
      options.cells = true;
    } else {
      throw UsageError{"unknown option " + std::string(argument)};
    }
  }
  if (options.project && options.skip)
    throw UsageError{"--project and --skip exclude each other (Skip empties every box)"};
  if (automation::Widen(options.comment).size() > kMaxCommentLength)
    throw UsageError{"--comment takes at most 8 characters"};
  if (options.table && options.designCode)
    throw UsageError{"--table and --design-code exclude each other"};
  if (!fs::is_directory(options.workbookFolder))
    throw UsageError{"no folder " + options.workbookFolder.string()};
  if (options.logo) CheckPicture(*options.logo);
  return options;
}

std::vector<std::u16string> DesignCodeItems(host_workbook::HostWorkbook& workbook) {
  return workbook.sheet(u"Load Cases").control(u"cmbDesCod")->listItems();
}

// Answers every message box as the user would: OK (the start-up pages among
// them), No to keeping the data last saved, but Cancel to the final message
// when asked to; prints each box with its title.
struct MessageOutcome {
  bool confirmed = false;
  bool cancelled = false;
  bool pdfFailed = false;
  std::u16string lastPrompt;
};

void AnswerMessages(const CalculateOptions& options, MessageOutcome& outcome, std::ostream& err) {
  windows::SetMessageBoxDriver([&](const windows::MessageBoxRecord& box) {
    err << automation::Narrow(box.title) << ": " << automation::Narrow(box.prompt) << "\n";
    outcome.lastPrompt = box.prompt;
    if (box.title == kPdfExportFailedTitle) outcome.pdfFailed = true;
    const UINT buttons = box.style & 0x0F;
    const bool asksConfirmation = buttons == MB_OKCANCEL;
    if (box.prompt == kGeneratedMessage) {
      if (options.cancel && asksConfirmation) {
        outcome.cancelled = true;
        return IDCANCEL;
      }
      outcome.confirmed = true;
    }
    if (box.prompt == kKeepDataQuestion) return IDNO;
    if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) return IDYES;
    return IDOK;
  });
}

// The user of the host's own dialogs: the file dialog answered with the logo,
// the host's prompts with their default (go ahead), as without a user.
class LogoChooser final : public excel::UserDriver {
 public:
  explicit LogoChooser(fs::path logo) : logo_(std::move(logo)) {}
  int AnswerPrompt(const excel::HostPrompt&) override { return IDOK; }
  std::optional<std::vector<std::u16string>> ChooseFiles(const excel::FileDialogRequest&) override {
    return std::vector<std::u16string>{automation::Widen(fs::absolute(logo_).string())};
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

// The user on the project-information form: types the project information
// (each revision row ticked, then its five texts typed), or ticks Skip; chooses
// the logo when given; then clicks Next. True when Next moved on to sheet
// "Load Cases".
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
    for (const auto& [box, text] : project->headerTexts)
      control(box).setText(automation::Widen(text));
    for (std::size_t row = 0; row < kRevisionRows; ++row) {
      if (!project->revisions[row]) continue;
      const std::u16string n(1, static_cast<char16_t>(u'1' + row));
      if (!control(u"chkYesNo" + n).checked()) control(u"chkYesNo" + n).click();
      const std::u16string boxes[] = {u"txtRevNum" + n, u"txtPreBy" + n, u"txtPreDat" + n,
                                      u"txtCheBy" + n, u"txtCheDat" + n};
      for (std::size_t i = 0; i < kRevisionFields; ++i)
        control(boxes[i]).setText(automation::Widen((*project->revisions[row])[i]));
    }
  } else if (!control(u"chkSki").checked()) {
    control(u"chkSki").click();
  }
  if (logo) ChooseLogo(workbook, control(u"cmdLogo"), *logo);
  control(u"cmdNex").click();
  const excel::Worksheet* active = workbook.workbook().activeSheet();
  return active != nullptr && active->name() == u"Load Cases" && !form->visible();
}

void FillInputTable(host_workbook::HostWorkbook& workbook, const CsvTable& table) {
  std::int32_t row = 3;
  for (const CsvRow& fields : table.rows) {
    std::int32_t column = 1;
    for (const std::string& field : fields) {
      if (!field.empty())
        workbook.typeIntoCell(u"Load Cases", row, column, automation::Widen(field));
      ++column;
    }
    ++row;
  }
}

void PrintOutputSheets(host_workbook::HostWorkbook& workbook, bool cells, std::ostream& out) {
  for (const auto& sheet : workbook.workbook().sheets()) {
    if (!sheet->name().starts_with(u"Out_Sheet")) continue;
    const std::string name = automation::Narrow(sheet->name());
    for (std::int32_t row = kFirstOutputRow; row <= kLastOutputRow; ++row) {
      const auto text = automation::ToText(sheet->value(row, 2).get());
      if (!text || text.value.empty()) continue;
      if (cells) out << name << "!B" << row << "\t";
      out << automation::Narrow(text.value) << "\n";
    }
  }
}

int Calculate(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  const CalculateOptions options = ParseCalculate(arguments);
  std::optional<ProjectFile> project;
  if (options.project) {
    project = ReadProjectFile(*options.project);
    if (!project->error.empty()) {
      err << "torvane: " << project->error << "\n";
      return 2;
    }
  }
  CsvTable table;
  if (options.table) {
    table = ReadCsvTable(*options.table);
    if (!table.error.empty()) {
      err << "torvane: " << table.error << "\n";
      return 2;
    }
  }
  host_workbook::Options workbookOptions;
  workbookOptions.folder = fs::absolute(options.workbookFolder);
  host_workbook::HostWorkbook workbook(workbookOptions);
  // Nobody reads the host's call record here: keep none.
  workbook.application().recorder().setRecording(false);
  if (workbook.bind() != 1) {
    err << "torvane: the library could not be bound to the workbook\n";
    return 2;
  }
  MessageOutcome outcome;
  AnswerMessages(options, outcome, err);
  // The user opens the workbook: the start-up fills the lists and shows the form.
  workbook.open();
  const excel::UserForm* form = workbook.projectInfoForm();
  if (form == nullptr || !form->visible()) {
    windows::SetMessageBoxDriver({});
    err << "torvane: the start-up did not show the project-information form\n";
    return 1;
  }
  if (!PassProjectInfoForm(workbook, project, options.logo)) {
    windows::SetMessageBoxDriver({});
    err << "torvane: Next did not move on from the project-information form"
        << (outcome.lastPrompt.empty() ? "" : ": " + automation::Narrow(outcome.lastPrompt))
        << "\n";
    return 1;
  }
  if (options.designCode) {
    const auto items = DesignCodeItems(workbook);
    const std::u16string item = automation::Widen(*options.designCode);
    if (std::find(items.begin(), items.end(), item) == items.end()) {
      err << "torvane: \"" << *options.designCode << "\" is not a design code; the list:\n";
      for (const auto& known : items) err << "  " << automation::Narrow(known) << "\n";
      return 2;
    }
    workbook.setControlText(u"Load Cases", u"cmbDesCod", item);
    workbook.library().call("FillSampleCombinations");
  }
  FillInputTable(workbook, table);
  workbook.setControlText(u"Load Cases", u"cmbComCha", automation::Widen(options.comment));
  workbook.setCheckBox(u"Load Cases", u"chkPdf", options.pdf);
  workbook.library().call("CalculateLoadCombinations");
  PrintOutputSheets(workbook, options.cells, out);
  workbook.close();
  windows::SetMessageBoxDriver({});
  if (outcome.confirmed && outcome.pdfFailed) {
    err << "torvane: the combinations were generated but the PDF was not written\n";
    return 1;
  }
  if (outcome.confirmed) return 0;
  err << "torvane: the calculation ended without output: "
      << (outcome.cancelled
              ? "cancelled at the final message"
              : "it stopped at \"" + automation::Narrow(outcome.lastPrompt) + "\"")
      << "\n";
  return 1;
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
  const std::string_view command = arguments.empty() ? "--help" : arguments.front();
  try {
    if (command == "--help" || command == "-h" || command == "help") {
      out << kUsage;
      return 0;
    }
    if (command == "calculate") return Calculate(arguments.subspan(1), out, err);
    if (command == "list-design-codes" && arguments.size() == 1) return ListDesignCodes(out, err);
    err << "torvane: unknown command\n" << kUsage;
    return 2;
  } catch (const UsageError& error) {
    err << "torvane: " << error.message << "\n" << kUsage;
    return 2;
  } catch (const std::exception& error) {
    err << "torvane: " << error.what() << "\n";
    return 2;
  }
}

}  // namespace torvane_cli
