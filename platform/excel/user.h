// The user in front of the host: answers the host's own prompts (a sheet
// delete, saving on close, replacing a file) and picks files in the file
// dialog. Message boxes of the runtime go through windows::MessageBoxW, whose
// driver ScriptedUser can serve too, so that one script covers every prompt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/message_box.h"

namespace excel {

struct HostPrompt {
  std::u16string text;
  UINT buttons;  // MB_OKCANCEL, MB_YESNO or MB_YESNOCANCEL
};

struct FileDialogRequest {
  std::int32_t dialogType;  // 3: the file picker
  std::u16string title;
  std::int32_t initialView;
  std::vector<std::pair<std::u16string, std::u16string>> filters;  // description, patterns
  bool allowMultiSelect;
};

class UserDriver {
 public:
  virtual ~UserDriver() = default;
  // IDOK, IDCANCEL, IDYES or IDNO.
  virtual int AnswerPrompt(const HostPrompt& prompt) = 0;
  // The chosen files, or nothing when the user cancels.
  virtual std::optional<std::vector<std::u16string>> ChooseFiles(
      const FileDialogRequest& request) = 0;
};

// A user who follows a script: each message box, host prompt or file dialog
// takes the next step of the script. A prompt that comes when the next step is
// of another kind, or whose text does not hold the step's expected text, is
// unexpected: it is noted with its text and answered with Cancel (a message
// box with its first button, a file dialog cancelled), so that nothing is lost.
class TORVANE_PLATFORM_API ScriptedUser : public UserDriver {
 public:
  ScriptedUser() = default;
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;
  ~ScriptedUser() override;

  // expectedText: a part of the prompt's text; empty matches any text.
  ScriptedUser& answerMessageBox(std::u16string expectedText, int answer);
  ScriptedUser& answerPrompt(std::u16string expectedText, int answer);
  ScriptedUser& chooseFile(std::u16string path);
  ScriptedUser& cancelFileDialog();

  // Makes this user answer the message boxes (windows::MessageBoxW) until it is destroyed.
  void takeMessageBoxes();

  // Unexpected prompts ("unexpected message box: <text>") and script steps
  // never reached ("step not reached: ..."); empty when the script was followed.
  std::vector<std::string> problems() const;
  std::size_t pendingSteps() const { return steps_.size() - next_; }

  int AnswerPrompt(const HostPrompt& prompt) override;
  std::optional<std::vector<std::u16string>> ChooseFiles(const FileDialogRequest& request) override;
  int AnswerMessageBox(const windows::MessageBoxRecord& box);

 private:
  enum class Kind { MessageBox, Prompt, FileDialog };
  struct Step {
    Kind kind;
    std::u16string text;  // expected text, or the chosen path
    int answer;           // for a file dialog: IDOK (a path chosen) or IDCANCEL
  };
  const Step* take(Kind kind, std::u16string_view text, std::string_view what);

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::vector<std::string> unexpected_;
  bool ownsMessageBoxes_ = false;
};

}  // namespace excel
