// Skip and the revision rows, clicked by the user: each check box's click
// handler, and the handlers that it sets off nested.
#include "project_info_host.h"

namespace project_info_test {
namespace {

// Clicks the revision-row check boxes and Skip on a loaded fmProInf, then checks the ticks, the
// Y/N captions, the texts and the enabled states that the click handlers leave. tickRowsUpTo ticks
// rows in order, so each row is ticked only after the row before it, and then it fills every box
// with that box's own name. expectRow compares one row against those names or against empty text.
// Direct tick and setEnabled calls build states that clicking would not reach, such as row 3
// ticked while row 2 is not. A failed read of a check box's Value is injected to show that the
// handler then leaves the form as it was.
class RevisionRows : public ProjectInfoHost {
 protected:
  void SetUp() override {
    ProjectInfoHost::SetUp();
    // Loads the form, without showing it, before each test.
    form();
  }
  static std::u16string Box(int row) {
    return u"chkYesNo" + std::u16string(1, static_cast<char16_t>(u'0' + row));
  }
  // The user ticks rows 1 to `last` in turn and fills every box of the table.
  void tickRowsUpTo(int last) {
    for (int row = 1; row <= last; ++row) control(Box(row)).click();
    for (int row = 1; row <= 3; ++row)
      for (const auto& box : RevisionBoxes(row)) type(box, box);
  }
  void expectRow(int row, bool ticked, bool filled, bool enabled) {
    SCOPED_TRACE(row);
    EXPECT_EQ(control(Box(row)).checked(), ticked);
    for (const auto& box : RevisionBoxes(row)) {
      // A filled box holds its own name, so the expected text is the box name itself.
      EXPECT_EQ(control(box).text(), filled ? box : u"") << automation::Narrow(box);
      EXPECT_EQ(control(box).enabled(), enabled) << automation::Narrow(box);
    }
  }
};

TEST_F(RevisionRows, TickingRowOneKeepsItsTextsAndResetsTheLaterBoxes) {
  tickRowsUpTo(3);
  control(Box(1)).click();  // unticked: rows 2 and 3 go first, nested
  for (int row = 1; row <= 3; ++row) {
    // All three rows end unticked, empty and disabled, whatever they held before.
    expectRow(row, false, false, false);
    EXPECT_EQ(control(Box(row)).caption(), u"N");
  }
  EXPECT_FALSE(control(Box(2)).enabled());
  EXPECT_FALSE(control(Box(3)).enabled());

  for (const auto& box : RevisionBoxes(1)) type(box, box);
  control(Box(1)).click();
  // Row 1 keeps the texts typed before its tick. Row 2 becomes enabled but stays unticked, and row
  // 3 stays disabled.
  expectRow(1, true, true, true);
  EXPECT_EQ(control(Box(1)).caption(), u"Y");
  EXPECT_FALSE(control(Box(2)).checked());
  EXPECT_TRUE(control(Box(2)).enabled());
  EXPECT_FALSE(control(Box(3)).checked());
  EXPECT_FALSE(control(Box(3)).enabled());
}

TEST_F(RevisionRows, TickingRowTwoUnticksRowThreeFirst) {
  tickRowsUpTo(3);
  tick(Box(2), false);
  // Row 3 ticked again while row 2 is not, as a restore may leave it.
  control(Box(3)).setEnabled(true);
  tick(Box(3), true);
  for (const auto& box : RevisionBoxes(3)) type(box, box);
  control(Box(2)).click();
  expectRow(3, false, false, false);
  EXPECT_EQ(control(Box(3)).caption(), u"N");
  // Row 3's check box stays enabled after it is unticked, while its five text boxes are emptied
  // and disabled.
  EXPECT_TRUE(control(Box(3)).enabled());
  EXPECT_EQ(control(Box(2)).caption(), u"Y");
  for (const auto& box : RevisionBoxes(2)) EXPECT_TRUE(control(box).enabled());
}

TEST_F(RevisionRows, RowThreeChangesOnlyItself) {
  tickRowsUpTo(2);
  const std::vector<std::u16string> before = formItems();
  // The first 32 items are Skip, the header and rows 1 and 2: 1 + 9 + 2 × 11.
  const std::vector<std::u16string> rowsOneAndTwo(before.begin(), before.begin() + 32);
  type(u"txtRevNum3", u"3");
  control(Box(3)).setEnabled(true);
  control(Box(3)).click();
  EXPECT_EQ(control(Box(3)).caption(), u"Y");
  // Ticking row 3 keeps the number typed before the tick.
  EXPECT_EQ(control(u"txtRevNum3").text(), u"3");
  control(Box(3)).click();
  EXPECT_EQ(control(Box(3)).caption(), u"N");
  expectRow(3, false, false, false);
  const std::vector<std::u16string> after = formItems();
  EXPECT_EQ(std::vector<std::u16string>(after.begin(), after.begin() + 32), rowsOneAndTwo);
}

TEST_F(RevisionRows, ABoxThatCannotBeReadChangesNothing) {
  tickRowsUpTo(2);
  const std::vector<std::u16string> before = formItems();
  recorder().failMember(u"CheckBox", u"chkYesNo1", u"Value", 5, u"unreadable");
  callOnForm("OnRevision1Click");
  // Failures are cleared before formItems reads the same Value again.
  recorder().clearFailures();
  EXPECT_EQ(formItems(), before);
  EXPECT_FALSE(screenUpdating());
}

TEST_F(RevisionRows, TickingSkipEmptiesTheBoxesAndKeepsTicksAndEnabledStates) {
  tickRowsUpTo(1);
  type(u"txtCliNam", u"Client");
  tick(u"chkSki", true);
  EXPECT_EQ(control(u"txtCliNam").text(), u"");
  // Skip empties row 1's texts but keeps its tick and its enabled boxes.
  expectRow(1, true, false, true);
  EXPECT_EQ(control(Box(1)).caption(), u"Y");

  type(u"txtCliNam", u"Client");
  tick(u"chkSki", false);
  // Unticking Skip leaves the retyped client name as it is.
  EXPECT_EQ(control(u"txtCliNam").text(), u"Client");

  // A Skip that cannot be read clears nothing.
  recorder().failMember(u"CheckBox", u"chkSki", u"Value", 5, u"unreadable");
  callOnForm("OnSkipClick");
  recorder().clearFailures();
  EXPECT_EQ(control(u"txtCliNam").text(), u"Client");
}

}  // namespace
}  // namespace project_info_test
