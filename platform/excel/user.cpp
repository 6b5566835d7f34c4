/*
 * Plays a scripted user. Each prompt, message box or file dialog takes the next step only when it
 * matches, so a mismatch leaves that step in place for a later prompt. problems() reports the
 * mismatches and the steps never reached. takeMessageBoxes hooks the message box driver with a
 * lambda that holds this object, and the destructor unhooks it.
 */
#include "user.h"

#include "platform/automation/bstr.h"

namespace excel {
namespace {

std::string KindName(int kind) {
  // Indexed by Kind's value, so the names follow the enum's order: MessageBox, Prompt, FileDialog.
  static const char* const kNames[] = {"message box", "host prompt", "file dialog"};
  return kNames[kind];
}

}  // namespace

ScriptedUser::~ScriptedUser() {
  if (ownsMessageBoxes_) windows::SetMessageBoxDriver(nullptr);
}

ScriptedUser& ScriptedUser::answerMessageBox(std::u16string expectedText, int answer) {
  steps_.push_back({Kind::MessageBox, std::move(expectedText), answer});
  return *this;
}

ScriptedUser& ScriptedUser::answerPrompt(std::u16string expectedText, int answer) {
  steps_.push_back({Kind::Prompt, std::move(expectedText), answer});
  return *this;
}

ScriptedUser& ScriptedUser::chooseFile(std::u16string path) {
  steps_.push_back({Kind::FileDialog, std::move(path), IDOK});
  return *this;
}

ScriptedUser& ScriptedUser::cancelFileDialog() {
  steps_.push_back({Kind::FileDialog, {}, IDCANCEL});
  return *this;
}

void ScriptedUser::takeMessageBoxes() {
  windows::SetMessageBoxDriver(
      [this](const windows::MessageBoxRecord& box) { return AnswerMessageBox(box); });
  ownsMessageBoxes_ = true;
}

const ScriptedUser::Step* ScriptedUser::take(Kind kind, std::u16string_view text,
                                             std::string_view what) {
  // File dialogs match on kind alone. Other steps also need their expected text inside the shown
  // text, and an empty expected text matches anything.
  const bool matches = next_ < steps_.size() && steps_[next_].kind == kind &&
                       (kind == Kind::FileDialog || steps_[next_].text.empty() ||
                        text.find(steps_[next_].text) != std::u16string_view::npos);
  if (!matches) {
    // `what` goes before the text, so an unexpected file dialog titled Open is noted as
    // "unexpected file dialog: titled Open".
    unexpected_.push_back("unexpected " + KindName(static_cast<int>(kind)) + ": " +
                          std::string(what) + automation::Narrow(text));
    return nullptr;
  }
  return &steps_[next_++];
}

int ScriptedUser::AnswerMessageBox(const windows::MessageBoxRecord& box) {
  const Step* step = take(Kind::MessageBox, box.prompt, "");
  if (step != nullptr) return step->answer;
  // The low four style bits name the button set. An unmatched box is answered Yes where it offers
  // Yes, else OK.
  const UINT buttons = box.style & 0x0F;
  return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

int ScriptedUser::AnswerPrompt(const HostPrompt& prompt) {
  const Step* step = take(Kind::Prompt, prompt.text, "");
  return step != nullptr ? step->answer : IDCANCEL;
}

std::optional<std::vector<std::u16string>> ScriptedUser::ChooseFiles(
    const FileDialogRequest& request) {
  const Step* step = take(Kind::FileDialog, request.title, "titled ");
  if (step == nullptr || step->answer != IDOK) return std::nullopt;
  // Gives one path only, even where the request allows several.
  return std::vector<std::u16string>{step->text};
}

std::vector<std::string> ScriptedUser::problems() const {
  std::vector<std::string> problems = unexpected_;
  for (std::size_t i = next_; i < steps_.size(); ++i) {
    problems.push_back("step not reached: " + KindName(static_cast<int>(steps_[i].kind)) + " " +
                       automation::Narrow(steps_[i].text));
  }
  return problems;
}

}  // namespace excel
