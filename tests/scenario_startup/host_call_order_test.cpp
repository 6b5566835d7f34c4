// The order in which the lock, the two restores and the start-up act on the
// host: each entry's host calls as the stand-in records them, with the message
// boxes and the workbook's events where they came, one short line each.
#include <string>
#include <utility>
#include <vector>

#include "startup_host.h"

namespace startup_test {
namespace {

using Lines = std::vector<std::string>;

// The members whose calls act on the host; other method calls only reach the
// object that the next call acts on.
bool Acts(const excel::RecordedCall& call) {
  if (call.kind == InvokeKind::PropertyPut) return true;
  for (const char16_t* member : {u"CutCopyMode", u"ExecuteExcel4Macro", u"Activate", u"Select",
                                 u"Hide", u"Show", u"AddItem"})
    if (call.member == member) return true;
  return false;
}

std::string ArgumentText(const excel::RecordedArgument& argument) {
  const VARIANT& value = argument.value.get();
  const std::string text = automation::Narrow(automation::TextOf(value));
  return value.vt == VT_BSTR ? "\"" + text + "\"" : text;
}

// "ScreenUpdating=False", "Ply.Enabled=False", "ExecuteExcel4Macro(...)",
// "Load Cases!A3.Select()". The store's item-by-item writes and reads, and the
// items of a list, read as one line for the whole run.
std::string Brief(const excel::RecordedCall& call) {
  const std::string object = automation::Narrow(call.objectName);
  const std::string member = automation::Narrow(call.member);
  if (call.objectType == u"Range" && call.objectName.starts_with(u"FormData!A") &&
      call.objectName.find(u':') == std::u16string::npos)
    return "FormData items stored";
  if (call.objectType == u"TextBox" || call.objectType == u"CheckBox") return "fmProInf filled";
  if (call.member == u"AddItem") return object + ".AddItem";
  const std::string target = object.empty() ? "" : object + ".";
  if (call.kind == InvokeKind::PropertyPut)
    return target + member + "=" + ArgumentText(call.arguments.back());
  std::string text = target + member + "(";
  for (std::size_t i = 0; i < call.arguments.size(); ++i)
    text += (i > 0 ? ", " : "") + ArgumentText(call.arguments[i]);
  return text + ")";
}

class HostCallOrder : public StartupHost {
 protected:
  void TearDown() override {
    workbook().setEventObserver({});
    StartupHost::TearDown();
  }

  // A new workbook whose message boxes and events are noted among the calls.
  void startAfreshNotingBoxesAndEvents() {
    startAfresh();
    windows::SetMessageBoxDriver([this](const windows::MessageBoxRecord& box) {
      std::u16string line = box.prompt.substr(0, box.prompt.find(u'\r'));
      line.erase(0, line.find_first_not_of(u' '));
      line.erase(line.find_last_not_of(u' ') + 1);
      mark("box: " + automation::Narrow(line));
      return user().AnswerMessageBox(box);
    });
    workbook().setEventObserver(
        [this](std::u16string_view event) { mark("event: " + automation::Narrow(event)); });
  }
  void startRecording() {
    recorder().clear();
    marks_.clear();
  }
  // What the host saw since startRecording(), runs of the same line as one.
  Lines seen() {
    Lines lines;
    const auto add = [&](std::string line) {
      if (lines.empty() || lines.back() != line) lines.push_back(std::move(line));
    };
    const std::vector<excel::RecordedCall>& calls = recorder().calls();
    std::size_t nextMark = 0;
    for (std::size_t i = 0; i <= calls.size(); ++i) {
      for (; nextMark < marks_.size() && marks_[nextMark].first == i; ++nextMark)
        add(marks_[nextMark].second);
      if (i < calls.size() && Acts(calls[i])) add(Brief(calls[i]));
    }
    return lines;
  }

 private:
  void mark(std::string text) { marks_.emplace_back(recorder().calls().size(), std::move(text)); }

  std::vector<std::pair<std::size_t, std::string>> marks_;
};

// The lines from `first` up to `last`, both included ("" for either end).
Lines Between(const Lines& lines, const std::string& first, const std::string& last) {
  auto begin = first.empty() ? lines.begin() : std::find(lines.begin(), lines.end(), first);
  auto end = last.empty() ? lines.end() : std::find(begin, lines.end(), last);
  if (end != lines.end()) ++end;
  return Lines(begin, end);
}

const std::string kLockMacro = "ExecuteExcel4Macro(\"SHOW.TOOLBAR(\"Ribbon\", blnCompile)\")";
const std::string kRestoreMacro = "ExecuteExcel4Macro(\"SHOW.TOOLBAR(\"Ribbon\", True)\")";
const std::string kUserGuide = "box: -: USER GUIDE :-";
const std::string kQuestion = "box: Open application with the data last saved?";

// The restore's first part: the bars, the macro, the headings, the four flags.
const Lines kGivenBack = {
    "Ply.Enabled=True",   "Workbook tabs.Enabled=True", "Control Toolbox.Enabled=True",
    kRestoreMacro,        "DisplayHeadings=True",       "ScreenUpdating=True",
    "DisplayAlerts=True", "EnableEvents=True",          "Interactive=True",
};

Lines Joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(HostCallOrder, EachEntryActsOnTheHostInItsOrder) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::function<void()> run;
    std::string first;  // the part of the lines compared: from this line
    std::string last;   // up to this one
    Lines expected;
  };
  const Case cases[] = {
      {"the lock",
       [] {},
       [&] { lock(); },
       "",
       "",
       {"CutCopyMode()", "ScreenUpdating=False", "Ply.Enabled=False",
        "Control Toolbox.Enabled=False", kLockMacro, "DisplayHeadings=False",
        "ScreenUpdating=True"}},
      {"the restore without reset", [] {}, [&] { restoreOnly(); }, "", "", kGivenBack},
      {"the restore with reset", [&] { openAnswering(kYes); }, [&] { restoreAndReset(); }, "", "",
       // The block A1:O200 is emptied around the stored items, which the store
       // then writes; every loaded form is unloaded; the flags go on again.
       Joined({kGivenBack,
               {"ScreenUpdating=False", "DisplayAlerts=False", "EnableEvents=False",
                "FormData!B1:O43.Value=\"\"", "FormData!A44:O200.Value=\"\"",
                "ScreenUpdating=False", "FormData items stored", "ScreenUpdating=False",
                "event: FormQueryClose", "event: FormTerminate", "ScreenUpdating=True",
                "DisplayAlerts=True", "EnableEvents=True", "Interactive=True"}})},
      {"the start-up up to the user guide",
       [] {},
       [&] { openAnswering(kYes); },
       "",
       kUserGuide,
       {"ScreenUpdating=False", "DisplayAlerts=False", "Ply.Enabled=False",
        "Control Toolbox.Enabled=False", kLockMacro, "DisplayHeadings=False",
        "DisplayFullScreen=True", "WindowState=-4137", "ScreenUpdating=False",
        "Torvane.Visible=True", "Load Cases.Visible=False", "Master.Visible=False",
        "FormData.Visible=False", "ProInf_Default.Visible=False", "LOAD COMB.Visible=False",
        "ScreenUpdating=False", kUserGuide}},
      {"the start-up's Yes",
       [] {},
       [&] { openAnswering(kYes); },
       kQuestion,
       "",
       {kQuestion, "ScreenUpdating=False", "fmProInf filled",
        // "Load Cases" alone: the forms hidden, the sheet shown, the others hidden.
        "ScreenUpdating=False", "fmProInf.Hide()", "Load Cases.Visible=True",
        "Torvane.Visible=False", "ScreenUpdating=False", "event: SheetActivated",
        "Master.Visible=False", "FormData.Visible=False", "ProInf_Default.Visible=False",
        "LOAD COMB.Visible=False", "Load Cases.Activate()", "Load Cases!A3.Select()",
        "ScreenUpdating=False", "fmProInf.Hide()", "cmbDesCod.AddItem", "cmbComCha.AddItem",
        "event: WorkbookOpen"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startAfreshNotingBoxesAndEvents();
    c.prepare();
    startRecording();
    c.run();
    EXPECT_EQ(Between(seen(), c.first, c.last), c.expected);
  }
}

}  // namespace
}  // namespace startup_test
