// Leaving the form through Next (the user's click on cmdNex), the proceed
// check, the tips, and the form's entries while the library is not bound.
#include <algorithm>

#include "project_info_host.h"

namespace project_info_test {
namespace {

// Drives the shown fmProInf through cmdNex, cmdHelp and the form's own entry points, and scripts
// each expected message box in advance through expectBox so its answer is waiting when the library
// shows it. The NextButton fixture shows the form on setup. Two helpers judge each outcome:
// expectMovedOn checks the sheets, the selection and the form after a move on, and expectStayed
// checks that the form is still shown over "Torvane". Looping cases restore the form, Torvane's
// visibility and the active sheet before every pass, because a pass that moves on hides both.
const std::u16string kRefusal = u"Select 'Skip' on bottom left corner to proceed.";

class NextButton : public ProjectInfoHost {
 protected:
  void SetUp() override {
    ProjectInfoHost::SetUp();
    // Shown, not just loaded, so that expectStayed can tell a refusal, with the form still
    // visible, from a move on, with the form hidden.
    form().show();
  }
  void clickNext() { control(u"cmdNex").click(); }
  // Moved on: "Load Cases" alone and active with A3 selected, the form hidden.
  void expectMovedOn() {
    // Collects the name of every visible sheet. ElementsAre then requires exactly one, so a sheet
    // left visible beside "Load Cases" fails.
    std::vector<std::u16string> visible;
    for (const auto& sheet : workbook().workbook().sheets())
      if (sheet->visible()) visible.push_back(sheet->name());
    EXPECT_THAT(visible, ::testing::ElementsAre(u"Load Cases"));
    ASSERT_NE(workbook().workbook().activeSheet(), nullptr);
    EXPECT_EQ(workbook().workbook().activeSheet()->name(), u"Load Cases");
    const excel::CellArea& selected = sheet(u"Load Cases").selection();
    // Top row 3 and left column 1 is cell A3.
    EXPECT_EQ(selected.top, 3);
    EXPECT_EQ(selected.left, 1);
    EXPECT_FALSE(form().visible());
    // Moving on hides the form without unloading it.
    EXPECT_TRUE(form().loaded());
    // "Load Cases" is shown alone before it is activated: no sheet is shown
    // or hidden after its activation.
    const std::vector<excel::RecordedCall>& calls = recorder().calls();
    // Searching from the end finds the last activation of "Load Cases". The range from rbegin up
    // to that point holds only the calls recorded after it, so none_of looks at nothing earlier.
    const auto activation = std::find_if(calls.rbegin(), calls.rend(), [](const auto& call) {
      return call.member == u"Activate" && call.objectName == u"Load Cases";
    });
    // Stops here if "Load Cases" was never activated; otherwise the reverse range below would span
    // every recorded call.
    ASSERT_NE(activation, calls.rend());
    EXPECT_TRUE(std::none_of(calls.rbegin(), activation, [](const auto& call) {
      return call.member == u"Visible" && call.kind == InvokeKind::PropertyPut;
    }));
  }
  void expectStayed() {
    EXPECT_TRUE(form().visible());
    EXPECT_EQ(workbook().workbook().activeSheet()->name(), u"Torvane");
  }
};

TEST_F(NextButton, SkipMovesOnWhateverTheFieldsHold) {
  tick(u"chkSki", true);
  // This designation fails the designation rule, yet with Skip ticked no box appears at all.
  type(u"txtMemDes", u"-bad-");
  clickNext();
  expectMovedOn();
  EXPECT_TRUE(boxes().empty());
}

TEST_F(NextButton, AFailedCheckKeepsTheForm) {
  library().call("SetBuiltInDefaults");  // its designation "-" fails
  // Scripted before the click, since the box comes up inside clickNext and its answer must already
  // be queued.
  expectBox(u"Member Designation must start/end", kOk);
  clickNext();
  expectStayed();
  // Text only in revision row 2, ticked while row 1 is not.
  for (const auto& box : kTextBoxes) type(box, u"");
  tick(u"chkYesNo1", false);
  // Unticking row 1 leaves chkYesNo2 disabled, so it is enabled directly before it is ticked.
  control(u"chkYesNo2").setEnabled(true);
  tick(u"chkYesNo2", true);
  type(u"txtRevNum2", u"1");
  expectBox(u"Incorrect input in 'Rev' table.", kOk);
  clickNext();
  expectStayed();
}

TEST_F(NextButton, TheProceedCheckRefusesAnEmptyFormAndIgnoresRowsTwoAndThree) {
  expectBox(kRefusal, kOk);
  clickNext();
  expectStayed();
  // 64 is the information icon with the OK button alone.
  EXPECT_EQ(boxes().back().style, 64u);
  // After the refusal, focus goes to cmdDef.
  EXPECT_TRUE(control(u"cmdDef").hasFocus());

  // Row 2 is not among the check's terms, so text here still meets the refusal. A box count of two
  // means exactly one box for each click.
  type(u"txtPreBy2", u"only here");
  expectBox(kRefusal, kOk);
  clickNext();
  expectStayed();
  EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(NextButton, AnyHeaderFieldOrRowOneMovesOnASingleBlankIncluded) {
  struct Case {
    const char* what;
    std::u16string box;
    std::u16string text;
  };
  // An empty box name marks the third case: it ticks row 1 and types 0 as its number instead of
  // typing into a box. The first case shows that a single blank counts as filled.
  const Case cases[] = {{"a blank client name", u"txtCliNam", u" "},
                        {"a location", u"txtLocGri", u"Grid A"},
                        {"row 1 ticked with the number 0", u"", u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each pass undoes the previous move on: the form is shown again, and Torvane is made visible
    // and active.
    form().show();
    workbook().workbook().setVisibility(sheet(u"Torvane"), excel::SheetVisibility::Visible);
    workbook().workbook().activateSheet(sheet(u"Torvane"));
    for (const auto& box : kTextBoxes) type(box, u"");
    tick(u"chkYesNo1", false);
    if (c.box.empty()) {
      tick(u"chkYesNo1", true);
      type(u"txtRevNum1", u"0");
    } else {
      type(c.box, c.text);
    }
    clickNext();
    expectMovedOn();
  }
  EXPECT_TRUE(boxes().empty());
}

// The proceed check through its own entry: each of its sixteen terms alone,
// one box ticked or filled on an otherwise empty form, lets it move on.
TEST_F(NextButton, EachTermOfTheProceedCheckAloneMovesOn) {
  std::vector<std::u16string> terms = {u"chkSki"};
  // The terms are Skip, the nine header boxes (the first nine of kTextBoxes), row 1's tick and row
  // 1's five boxes: 1 + 9 + 1 + 5 = 16.
  terms.insert(terms.end(), kTextBoxes.begin(), kTextBoxes.begin() + 9);
  terms.push_back(u"chkYesNo1");
  for (const auto& box : RevisionBoxes(1)) terms.push_back(box);
  ASSERT_EQ(terms.size(), 16u);
  for (const auto& term : terms) {
    SCOPED_TRACE(automation::Narrow(term));
    form().show();
    workbook().workbook().setVisibility(sheet(u"Torvane"), excel::SheetVisibility::Visible);
    workbook().workbook().activateSheet(sheet(u"Torvane"));
    tick(u"chkSki", false);
    tick(u"chkYesNo1", false);
    for (const auto& box : kTextBoxes) type(box, u"");
    // Terms that are check boxes are ticked; the other terms are text boxes and get "x".
    if (term.starts_with(u"chk")) {
      tick(term, true);
    } else {
      type(term, u"x");
    }
    // Reached through its own entry point on the form, not through the Next click.
    callOnForm("ProceedIfAnyFieldFilled");
    expectMovedOn();
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(NextButton, ASkipThatCannotBeReadLeadsToTheChecksNotPastThem) {
  // Reading chkSki's Value fails. The refusal that follows shows that Next goes on to the checks
  // rather than treating Skip as ticked.
  recorder().failMember(u"CheckBox", u"chkSki", u"Value", 5, u"unreadable");
  expectBox(kRefusal, kOk);
  clickNext();
  expectStayed();
}

TEST_F(NextButton, TheTipsText) {
  // The lines are joined with CR LF and the heading is indented by 28 spaces. The prompt is
  // compared exactly, so any change of spacing or wording fails.
  const std::u16string crlf = u"\r\n";
  const std::u16string tips =
      std::u16string(28, u' ') + u"TIPS FOR THIS SHEET" + crlf + crlf + crlf +
      u"Users can enter project information such as the client name, project title, and "
      u"details of the structure (or the overall project) for which load combinations (LCs) are "
      u"to be generated using this application." +
      crlf +
      u"Furthermore, users can input revision details for up to a maximum of three revisions." +
      crlf + crlf +
      u"The information entered here will be printed on every output sheet within the project "
      u"data table, positioned beneath the design calculations." +
      crlf + crlf +
      u"If you prefer not to print the output sheets or wish to postpone entering the project "
      u"information until a later time, you can choose the 'Skip' checkbox and proceed." +
      crlf + crlf + crlf +
      u"Note: With the 'Skip' checkbox unchecked, at least one field must be filled in to proceed "
      u"to the next sheet.";
  expectBox(u"TIPS FOR THIS SHEET", kOk);
  control(u"cmdHelp").click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].prompt, tips);
  EXPECT_EQ(boxes()[0].title, u"Quillmarsh Technologies");
  EXPECT_EQ(boxes()[0].style, 64u);
}

TEST_F(NextButton, TheProceduresThemselvesTakeAReferenceToTheForm) {
  // The "...Itself" entries take the address of an IDispatch pointer to the form, whereas
  // callOnForm passes the pointer itself.
  IDispatch* formObject = &form();
  type(u"txtCliNam", u"Client");
  library().call("ValidateProjectInfoItself", &formObject);
  EXPECT_TRUE(boxes().empty());
  library().call("ProceedIfAnyFieldFilledItself", &formObject);
  expectMovedOn();
  // A missing reference ends the call quietly.
  form().show();
  // A null IDispatch** stands for the missing reference. Both calls must return without a box and
  // leave the form shown.
  library().call("ValidateProjectInfoItself", static_cast<IDispatch**>(nullptr));
  library().call("ProceedIfAnyFieldFilledItself", static_cast<IDispatch**>(nullptr));
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(form().visible());
}

TEST_F(NextButton, WhileUnboundTheFormsGuardedEntriesDoNothing) {
  type(u"txtCliNam", u"kept");
  tick(u"chkYesNo1", true);
  const std::vector<std::u16string> before = formItems();
  // Unbinds the library. Each entry below must then return without touching the form.
  workbook().tearDown();
  for (const char* procedure :
       {"OnNextClick", "ShowProjectInfoTips", "OnSkipClick", "OnRevision1Click", "SaveAsDefaults",
        "LoadSavedDefaults", "LoadOriginalDefaults", "ClearProjectInfo"})
    callOnForm(procedure);
  EXPECT_EQ(formItems(), before);
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(form().visible());
}

}  // namespace
}  // namespace project_info_test
