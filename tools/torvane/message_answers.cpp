#include "message_answers.h"

#include "platform/excel/excel.h"
#include "platform/files/file_replacement.h"
#include "platform/files/host_path.h"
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

constexpr std::string_view kLibraryLineEnd = "\r\n";

// The user text that `text` repeats at `at`, the longest where several do;
// empty for none.
std::string_view UserTextAt(std::string_view text, std::size_t at,
                            std::span<const std::string> userTexts) {
  std::string_view found;
  for (const std::string& user : userTexts)
    if (user.size() > found.size() && text.substr(at).starts_with(user)) found = user;
  return found;
}

// True where the export's message says the PDF got its name and only the
// folder's sync failed: the words right after the PDF's path.
bool NamedButNotMadeDurable(std::u16string_view prompt, const std::optional<std::string>& pdfPath) {
  if (!pdfPath) return false;
  const std::u16string words =
      automation::Widen(*pdfPath) + std::u16string(excel::kWrittenButNotMadeDurable);
  return prompt.find(words) != std::u16string_view::npos;
}

int Answer(const windows::MessageBoxRecord& box, bool cancelAtTheEnd,
           const std::optional<std::string>& pdfPath, MessageOutcome& outcome) {
  if (box.title == kPdfExportFailedTitle) {
    outcome.pdfFailed = true;
    if (NamedButNotMadeDurable(box.prompt, pdfPath)) outcome.pdfNamedButFailed = true;
  }
  // The library joins the folder and the name with a separator of its own
  // ("/\LC0.pdf" for the folder "/"), which the host's path takes as one.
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

std::string TerminalText(std::u16string_view text, std::span<const std::string> userTexts) {
  const std::string narrow = automation::Narrow(text);
  const std::string_view all(narrow);
  std::string shown;
  shown.reserve(narrow.size());
  std::size_t plainFrom = 0;  // the start of the library's text not shown yet
  for (std::size_t at = 0; at < all.size();) {
    const std::string_view user = UserTextAt(all, at, userTexts);
    const bool lineEnd = user.empty() && all.substr(at).starts_with(kLibraryLineEnd);
    if (user.empty() && !lineEnd) {
      ++at;
      continue;
    }
    shown += ShownText(all.substr(plainFrom, at - plainFrom));
    shown += lineEnd ? std::string("\n") : ShownText(user);
    at += lineEnd ? kLibraryLineEnd.size() : user.size();
    plainFrom = at;
  }
  return shown + ShownText(all.substr(plainFrom));
}

MessageAnswers::MessageAnswers(bool cancelAtTheEnd, std::vector<std::string> userTexts,
                               std::optional<std::string> pdfPath, MessageOutcome& outcome,
                               std::ostream& err) {
  windows::SetMessageBoxDriver([cancelAtTheEnd, userTexts = std::move(userTexts),
                                pdfPath = std::move(pdfPath), &outcome,
                                &err](const windows::MessageBoxRecord& box) {
    outcome.lastPrompt = TerminalText(box.prompt, userTexts);
    err << TerminalText(box.title, userTexts) << ": " << outcome.lastPrompt << "\n";
    return Answer(box, cancelAtTheEnd, pdfPath, outcome);
  });
}

MessageAnswers::~MessageAnswers() {
  windows::SetMessageBoxDriver({});
}

}  // namespace torvane_cli
