// The user at the message boxes of a calculation: each box is printed on
// standard error with its title, with the platform's line ends, and answered
// as the user would: OK (the start-up pages among them), No to keeping the
// data last saved, Cancel to the final message when asked to.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace torvane_cli {

struct MessageOutcome {
  bool confirmed = false;
  bool cancelled = false;
  bool pdfFailed = false;
  // Where the notice of a written PDF says the file lies, as a path of this system.
  std::optional<std::filesystem::path> pdfWritten;
  std::u16string lastPrompt;
};

// Answers the message boxes for as long as it lives; `outcome` and `err` must
// outlive it.
class MessageAnswers {
 public:
  MessageAnswers(bool cancelAtTheEnd, MessageOutcome& outcome, std::ostream& err);
  MessageAnswers(const MessageAnswers&) = delete;
  MessageAnswers& operator=(const MessageAnswers&) = delete;
  ~MessageAnswers();
};

// A library text as this platform's terminal shows it: CR LF and a lone CR
// become LF, and each line is shown as ShownText shows it (a message box may
// repeat the user's text: a path, a project value).
std::string TerminalText(std::u16string_view text);

}  // namespace torvane_cli
