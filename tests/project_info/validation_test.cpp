// The checks of the project information, through the entry point of
// ValidateProjectInfo: the member designation, then the revision rules.
#include "project_info_host.h"

namespace project_info_test {
namespace {

// Runs ValidateProjectInfo on a shown fmProInf over tables of designations and revision rows, and
// checks which cases raise a message box. Each case clears the recorded boxes and scripts its
// expected box first, so a pass means no box and a failure means exactly one, with its style
// checked. The designation is checked before the revision table: when both are wrong, only the
// designation's message appears. Answering that message with OK queues a RefocusAnyControl timer,
// which puts focus on txtMemDes once run; Cancel queues none. setRows sets the revision table
// through the check-box handlers, and one case builds its state on the controls because the
// handlers would undo it.
const std::u16string kDesignationMessage =
    u"Member Designation must start/end with a letter or number and cannot contain: "
    u"\\ / : * ? \" < > |";
const std::u16string kRevisionMessage = u"Incorrect input in 'Rev' table.";

// Revision rows as the user leaves them: whether each is ticked, and its number.
struct RevisionRows {
  // Index 0 is row 1, index 1 row 2 and index 2 row 3.
  bool ticked[3];
  std::u16string numbers[3];
};

class Validation : public ProjectInfoHost {
 protected:
  void SetUp() override {
    ProjectInfoHost::SetUp();
    form().show();
  }
  void setRows(const RevisionRows& rows) {
    // Every row unticked, the last first, then the ticks in row order, so that
    // no handler undoes a tick.
    for (int row = 2; row >= 0; --row) tick(u"chkYesNo" + Digit(row), false);
    for (int row = 0; row < 3; ++row)
      if (rows.ticked[row]) tick(u"chkYesNo" + Digit(row), true);
    // Numbers are typed last because unticking a row empties its boxes.
    for (int row = 0; row < 3; ++row) type(u"txtRevNum" + Digit(row), rows.numbers[row]);
  }
  static std::u16string Digit(int row) {
    // Row indexes 0 to 2 give the digits "1" to "3".
    return std::u16string(1, static_cast<char16_t>(u'1' + row));
  }
  void validate() { callOnForm("ValidateProjectInfo"); }
};

TEST_F(Validation, DesignationsThatPassAndThatFail) {
  struct Case {
    std::u16string designation;
    bool passes;
  };
  // A letter of either case or a digit may start and end a designation.
  const Case cases[] = {
      {u"LC0", true},      {u"B-12", true},  {u"LC 01", true}, {u"", true},        {u"   ", true},
      {u"-", false},       {u"-LC", false},  {u"LC.", false},  {u"LC/01", false},  {u"A:B", false},
      {u"\u00C41", false}, {u"a\"b", false}, {u"x|y", false},  {u"a\\b", false},   {u"a*b", false},
      {u"a?b", false},     {u"a<b", false},  {u"a>b", false},  {u"pr2-col", true}, {u"b", true},
      {u"-pr2", false},    {u"pr2-", false},
  };
  // The revision rows are held at a passing state, so any box in this test comes from the
  // designation alone.
  setRows({{true, false, false}, {u"0", u"", u""}});
  for (const Case& c : cases) {
    SCOPED_TRACE(automation::Narrow(c.designation));
    windows::ClearShownMessageBoxes();
    type(u"txtMemDes", c.designation);
    // Failing designations are answered with Cancel, which leaves no refocus timer behind for the
    // next case.
    if (!c.passes) expectBox(kDesignationMessage, kCancel);
    validate();
    // The ASSERT stops the case before boxes()[0] is read when no box appeared.
    ASSERT_EQ(boxes().size(), c.passes ? 0u : 1u);
    if (!c.passes) {
      EXPECT_EQ(boxes()[0].style, 65u);  // information, OK and Cancel
    }
  }
}

TEST_F(Validation, RevisionRulesInTheirOrder) {
  struct Case {
    const char* what;
    RevisionRows rows;
    bool passes;
  };
  // The cases show that numbers are checked for sequence even in unticked rows, and that a letter
  // passes as a number only when it stands alone.
  const Case cases[] = {
      {"built-in rows", {{true, false, false}, {u"0", u"", u""}}, true},
      {"ticked without a number", {{true, false, false}, {u"", u"", u""}}, false},
      {"row 2 ticked without a number", {{true, true, false}, {u"0", u"", u""}}, false},
      {"row 3 ticked without a number", {{true, true, true}, {u"0", u"1", u""}}, false},
      {"row 3 ticked while row 2 is not", {{true, false, true}, {u"0", u"1", u"2"}}, false},
      {"0 then 1", {{true, true, false}, {u"0", u"1", u""}}, true},
      {"0 then 2", {{true, true, false}, {u"0", u"2", u""}}, false},
      {"A then B", {{true, true, false}, {u"A", u"B", u""}}, false},
      {"A alone", {{true, false, false}, {u"A", u"", u""}}, true},
      {"row 3 number without row 2's", {{false, false, false}, {u"", u"", u"3"}}, false},
      {"1, 2, 3", {{true, true, true}, {u"1", u"2", u"3"}}, true},
      {"1, 2, 4", {{true, true, true}, {u"1", u"2", u"4"}}, false},
      {"numbers of unticked rows still follow on",
       {{false, false, false}, {u"1", u"3", u""}},
       false},
      {"row 3 unticked, its number follows", {{true, true, false}, {u"1", u"2", u"3"}}, true},
      {"row 3 unticked, its number does not follow",
       {{true, true, false}, {u"1", u"2", u"4"}},
       false},
  };
  // A passing designation, so only the revision rules can raise a box.
  type(u"txtMemDes", u"LC0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows::ClearShownMessageBoxes();
    setRows(c.rows);
    if (!c.passes) expectBox(kRevisionMessage, kOk);
    validate();
    ASSERT_EQ(boxes().size(), c.passes ? 0u : 1u);
    if (!c.passes) {
      EXPECT_EQ(boxes()[0].style, 64u);  // information, OK
      // After the revision message, focus is on cmdDef.
      EXPECT_TRUE(control(u"cmdDef").hasFocus());
    }
  }
}

TEST_F(Validation, ATickedRowWhoseEarlierRowIsNotFailsWhateverTheNumbers) {
  // The handlers untick later rows, so the user's state is made on the controls.
  type(u"txtMemDes", u"LC0");
  setRows({{false, false, false}, {u"0", u"1", u""}});
  control(u"chkYesNo2").setEnabled(true);
  form().control(u"chkYesNo2")->setChecked(true);
  expectBox(kRevisionMessage, kOk);
  validate();
  EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(Validation, AFailedDesignationShowsOnlyItsMessageAndRefocusesOnOk) {
  type(u"txtMemDes", u"-LC");
  setRows({{true, false, false}, {u"", u"", u""}});  // the revision table is wrong too
  expectBox(kDesignationMessage, kOk);
  validate();
  ASSERT_EQ(boxes().size(), 1u);
  // OK queues exactly one timer, and the revision message never follows. Focus reaches txtMemDes
  // only when runDueTimers fires that timer.
  ASSERT_EQ(workbook().application().pendingTimers().size(), 1u);
  EXPECT_EQ(workbook().application().pendingTimers()[0].procedure, u"RefocusAnyControl");
  EXPECT_FALSE(control(u"txtMemDes").hasFocus());
  EXPECT_EQ(workbook().runDueTimers(), 1);
  EXPECT_TRUE(control(u"txtMemDes").hasFocus());

  expectBox(kDesignationMessage, kCancel);
  validate();
  // Answering Cancel queues no refocus timer.
  EXPECT_TRUE(workbook().application().pendingTimers().empty());
}

}  // namespace
}  // namespace project_info_test
