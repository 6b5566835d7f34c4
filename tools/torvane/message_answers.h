// The user at the message boxes of a calculation: each box is printed on
// standard error with its title, with the platform's line ends, and answered
// as the user would: OK (the start-up pages among them), No to keeping the
// data last saved, Cancel to the final message when asked to.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace torvane_cli {

struct MessageOutcome {
  bool confirmed = false;
  bool cancelled = false;
  bool pdfFailed = false;
  // The export failed after the new PDF got its name (only the folder's sync
  // failed): the file under the name is this run's.
  bool pdfNamedButFailed = false;
  // Where the notice of a written PDF says the file lies, as a path of this
  // system, without the doubled separator of the library's join.
  std::optional<std::filesystem::path> pdfWritten;
  // The prompt of the last box, as TerminalText shows it.
  std::string lastPrompt;
};

// Answers the message boxes for as long as it lives; `outcome` and `err` must
// outlive it. `userTexts` are the texts of the user that the run hands the
// host as they are (paths), which a message may repeat (TerminalText).
// `pdfPath` is the PDF's path as the export's messages repeat it: a failed
// export's words are read only where they follow it, not in a folder's name.
class MessageAnswers {
 public:
  MessageAnswers(bool cancelAtTheEnd, std::vector<std::string> userTexts,
                 std::optional<std::string> pdfPath, MessageOutcome& outcome, std::ostream& err);
  MessageAnswers(const MessageAnswers&) = delete;
  MessageAnswers& operator=(const MessageAnswers&) = delete;
  ~MessageAnswers();
};

// A library text as this platform's terminal shows it: the library's line end,
// CR LF, becomes LF; everything else is shown as ShownText shows it, a lone CR
// or LF among it. Where the text repeats one of `userTexts` (UTF-8), that is
// shown whole as ShownText shows it, its CR LF too: a line break in a path
// the user gave never starts a line of its own.
std::string TerminalText(std::u16string_view text, std::span<const std::string> userTexts = {});

}  // namespace torvane_cli
