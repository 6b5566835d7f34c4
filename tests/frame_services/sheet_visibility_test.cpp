// Showing one sheet alone, the home sheet, the output sheets and all but two
// sheets; deleting the output sheets; hiding every form.
#include "services/services_state.h"
#include "services_workbook.h"

namespace services_test {
namespace {

using Names = std::vector<std::u16string>;
using SheetVisibility = ServicesWorkbook;

void ShowOnlySheet(std::u16string_view name) {
  Variant argument = TextArgument(name);
  q4azxk6wdy8phtv(argument.address());
}

TEST_F(SheetVisibility, ShowOnlySheetShowsTheNamedSheetAloneAndHidesEveryForm) {
  Ref<excel::UserForm> form = newProjectInfoForm();
  form->show();
  showOnly({u"Torvane"});
  ShowOnlySheet(u"Load Cases");
  EXPECT_EQ(visibleSheets(), Names{u"Load Cases"});
  EXPECT_FALSE(form->visible());
  EXPECT_FALSE(app->flags().screenUpdating);

  // Again with the sheet that is already alone: only the forms change.
  form->show();
  ShowOnlySheet(u"Load Cases");
  EXPECT_EQ(visibleSheets(), Names{u"Load Cases"});
  EXPECT_FALSE(form->visible());
}

TEST_F(SheetVisibility, AnUnknownNameLeavesTheLastVisibleSheetVisible) {
  showOnly({u"Torvane", u"Master"});
  ShowOnlySheet(u"No such sheet");
  EXPECT_EQ(visibleSheets(), Names{u"Master"});
}

TEST_F(SheetVisibility, ShowOnlyHomeSheetLeavesTheFormsAndRemembersTheHomeSheet) {
  Ref<excel::UserForm> form = newProjectInfoForm();
  form->show();
  showOnly({u"Load Cases", u"Master"});
  w1yhjz8cwvo();
  EXPECT_EQ(visibleSheets(), Names{u"Torvane"});
  EXPECT_TRUE(form->visible());
  EXPECT_EQ(torvane::frame::TargetSheetName().view(), u"Torvane");
}

TEST_F(SheetVisibility, ShowOutputSheetsShowsHiddenSheetsWhoseNameBeginsOut) {
  struct Case {
    std::u16string name;
    excel::SheetVisibility before;
    bool visibleAfter;
  };
  const Case cases[] = {
      {u"Out_Sheet1", excel::SheetVisibility::Hidden, true},
      {u"Out_Sheet2", excel::SheetVisibility::Visible, true},
      {u"Output", excel::SheetVisibility::Hidden, true},
      {u"out_sheet3", excel::SheetVisibility::Hidden, false},
      {u"My Out", excel::SheetVisibility::Hidden, false},
      {u"Ou", excel::SheetVisibility::Hidden, false},
      {u"Out_Secret", excel::SheetVisibility::VeryHidden, false},
  };
  for (const Case& c : cases) book->setVisibility(*addSheet(c.name), c.before);
  app->recorder().clear();
  g5br84l48v3();
  for (const Case& c : cases)
    EXPECT_EQ(sheet(c.name).visible(), c.visibleAfter) << automation::Narrow(c.name);
  EXPECT_EQ(sheet(u"Out_Secret").visibility(), excel::SheetVisibility::VeryHidden);
  // A visible output sheet is not assigned again.
  for (const auto* call : app->recorder().callsOf(u"Visible")) {
    if (call->kind == InvokeKind::PropertyPut) {
      EXPECT_NE(call->objectName, u"Out_Sheet2");
    }
  }
}

TEST_F(SheetVisibility, DeleteOutputSheetsDeletesEverySheetWhoseNameBeginsOut) {
  for (const auto* name : {u"Out_Sheet1", u"out_notes", u"Out_Sheet2", u"Output"}) addSheet(name);
  app->flags().displayAlerts = false;
  p5m86btbmg();
  EXPECT_EQ(sheetNames(), (Names{u"Torvane", u"Load Cases", u"Master", u"FormData",
                                 u"ProInf_Default", u"LOAD COMB", u"out_notes"}));
}

TEST_F(SheetVisibility, DeleteOutputSheetsKeepsTheLastVisibleSheetAndEnds) {
  addSheet(u"Out_Sheet1");
  addSheet(u"Out_Sheet2");
  showOnly({u"Out_Sheet1", u"Out_Sheet2"});
  p5m86btbmg();
  EXPECT_EQ(visibleSheets(), Names{u"Out_Sheet2"});
  EXPECT_EQ(sheetNames().size(), 7u);
}

TEST_F(SheetVisibility, DeleteOutputSheetsEndsWhenTheUserDeclinesADelete) {
  addSheet(u"Out_Sheet1");
  addSheet(u"Out_Sheet2");
  excel::ScriptedUser user;
  user.answerPrompt(u"delete", IDCANCEL)
      .answerPrompt(u"delete", IDOK)
      .answerPrompt(u"delete", IDCANCEL);
  app->setUser(&user);
  p5m86btbmg();
  app->setUser(nullptr);
  // The first delete was declined and the walk went on to delete the second;
  // the walk that followed was declined again and ended.
  EXPECT_EQ(sheetNames().back(), u"Out_Sheet1");
  EXPECT_EQ(sheetNames().size(), 7u);
  EXPECT_TRUE(user.problems().empty());
}

TEST_F(SheetVisibility, DeleteOutputSheetsNeverDeletesASheetWhoseNameCannotBeRead) {
  addSheet(u"Out_Sheet1");
  addSheet(u"Out_Sheet2");
  app->flags().displayAlerts = false;
  app->recorder().failMember(u"Worksheet", u"Load Cases", u"Name", 1004, u"refused");
  app->recorder().failMemberCall(u"Worksheet", u"Out_Sheet2", u"Name", 1, 1004, u"refused");
  p5m86btbmg();
  // A sheet whose name could not be read stays, even an output sheet.
  EXPECT_EQ(sheetNames(), (Names{u"Torvane", u"Load Cases", u"Master", u"FormData",
                                 u"ProInf_Default", u"LOAD COMB", u"Out_Sheet2"}));
}

TEST_F(SheetVisibility, ShowAllSheetsExceptHidesTheTwoAndShowsTheRest) {
  showOnly({u"Torvane"});
  Variant master = TextArgument(u"Master");
  Variant formData = TextArgument(u"FormData");
  f1n0xq0a6j6lr(master.address(), formData.address());
  EXPECT_EQ(visibleSheets(), (Names{u"Torvane", u"Load Cases", u"ProInf_Default", u"LOAD COMB"}));

  // When the two are the only visible sheets, the second one stays visible.
  showOnly({u"Master", u"FormData"});
  f1n0xq0a6j6lr(master.address(), formData.address());
  EXPECT_EQ(visibleSheets(),
            (Names{u"Torvane", u"Load Cases", u"FormData", u"ProInf_Default", u"LOAD COMB"}));
}

TEST_F(SheetVisibility, HideAllFormsGoesOnPastAFormThatCannotBeHidden) {
  Ref<excel::UserForm> first = loadOtherForm(u"fmFirst");
  Ref<excel::UserForm> second = newProjectInfoForm();
  first->show();
  second->show();
  app->recorder().failMember(u"fmFirst", u"", u"Hide", 1004, u"refused");
  v2kpgo4h();
  EXPECT_TRUE(first->visible());
  EXPECT_FALSE(second->visible());
  // The walk ran to its end: its loop variable holds no form.
  EXPECT_EQ(torvane::frame::FormLoopObject().get(), nullptr);
}

}  // namespace
}  // namespace services_test
