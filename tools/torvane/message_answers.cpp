#include "message_answers.h"

#include "line_ends.h"
#include "platform/excel/excel.h"
#include "platform/excel/host_path.h"
#include "platform/windows/message_box.h"
#include "shown_text.h"

namespace torvane_cli {
namespace {

constexpr std::u16string_view kGeneratedMessage = u"Load combinations generated!";
constexpr std::u16string_view kKeepDataQuestion = u"Open application with the data last saved?";
constexpr std::u16string_view kPdfExportFailedTitle = u"PDF Export Failed";
// The notice after the export: this text, CR LF, and the PDF's path as the
// library built it (folder & "\" & name).
constexpr std::u16string_view kPdfSavedNotice = u"Output PDF created and saved at:\r\n";

int Answer(const windows::MessageBoxRecord& box, bool cancelAtTheEnd, MessageOutcome& outcome) {
  outcome.lastPrompt = box.prompt;
  if (box.title == kPdfExportFailedTitle) outcome.pdfFailed = true;
  if (box.prompt.starts_with(kPdfSavedNotice))
    outcome.pdfWritten = excel::HostPath(box.prompt.substr(kPdfSavedNotice.size()));
  const UINT buttons = box.style & 0x0F;
  if (box.prompt == kGeneratedMessage) {
    if (cancelAtTheEnd && buttons == MB_OKCANCEL) {
      outcome.cancelled = true;
      return IDCANCEL;
    }
    outcome.confirmed = true;
  }
  if (box.prompt == kKeepDataQuestion) return IDNO;
  if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) return IDYES;
  return IDOK;
}

}  // namespace

std::string TerminalText(std::u16string_view text) {
  const std::string narrow = automation::Narrow(text);
  std::string lines;
  lines.reserve(narrow.size());
  for (std::size_t at = 0; at < narrow.size();) {
    const std::size_t start = at;
    const std::string_view line = NextLine(narrow, at);
    lines += ShownText(line);
    if (at > start + line.size()) lines += '\n';
  }
  return lines;
}

MessageAnswers::MessageAnswers(bool cancelAtTheEnd, MessageOutcome& outcome, std::ostream& err) {
  windows::SetMessageBoxDriver(
      [cancelAtTheEnd, &outcome, &err](const windows::MessageBoxRecord& box) {
        err << TerminalText(box.title) << ": " << TerminalText(box.prompt) << "\n";
        return Answer(box, cancelAtTheEnd, outcome);
      });
}

MessageAnswers::~MessageAnswers() {
  windows::SetMessageBoxDriver({});
}

}  // namespace torvane_cli
