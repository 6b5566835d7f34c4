// The sheet activation handler, run by the workbook's event when the user or
// the library activates a sheet.
#include "frame/entry_point.h"
#include "services/messages.h"
#include "services_workbook.h"

namespace services_test {
namespace {

using Names = std::vector<std::u16string>;
using SheetActivation = ServicesWorkbook;

// An output sheet hides the shown fmProInf but leaves the set of visible sheets as it was.
TEST_F(SheetActivation, AnOutputSheetHidesTheProjectInfoForm) {
  addSheet(u"Out_Sheet1");
  Ref<excel::UserForm> form = newProjectInfoForm();
  form->show();
  const Names before = visibleSheets();
  book->activateSheet(sheet(u"Out_Sheet1"));
  EXPECT_FALSE(form->visible());
  EXPECT_EQ(visibleSheets(), before);
}

// With no fmProInf loaded, the handler neither asks the factory for one nor loads any form.
TEST_F(SheetActivation, AnOutputSheetWithoutTheFormLoadedCreatesNoInstance) {
  addSheet(u"Out_Sheet1");
  book->activateSheet(sheet(u"Out_Sheet1"));
  EXPECT_EQ(formsMadeByFactory(), 0);
  EXPECT_TRUE(book->loadedForms().empty());
}

// Leaving home and coming back hides every sheet but Torvane, shows fmProInf again and hides the
// other form.
TEST_F(SheetActivation, TheHomeSheetShowsTheProjectInfoFormOverItAlone) {
  Ref<excel::UserForm> other = loadOtherForm(u"fmOther");
  Ref<excel::UserForm> form = newProjectInfoForm();
  other->show();
  book->activateSheet(sheet(u"Load Cases"));
  book->activateSheet(sheet(u"Torvane"));
  EXPECT_EQ(visibleSheets(), Names{u"Torvane"});
  EXPECT_TRUE(form->visible());
  EXPECT_FALSE(other->visible());
}

TEST_F(SheetActivation, TheHomeSheetWithNoFormLoadedHidesTheOtherSheetsOnly) {
  book->activateSheet(sheet(u"Load Cases"));
  book->activateSheet(sheet(u"Torvane"));
  EXPECT_EQ(visibleSheets(), Names{u"Torvane"});
  EXPECT_TRUE(book->loadedForms().empty());
}

// None of these counts as an output sheet, the lower-case out_notes among them: the seven sheets,
// six from SetUp plus out_notes, all stay visible.
TEST_F(SheetActivation, OtherSheetsChangeNothing) {
  addSheet(u"out_notes");
  Ref<excel::UserForm> form = newProjectInfoForm();
  form->show();
  for (const auto* name : {u"Load Cases", u"out_notes", u"Master"}) {
    book->activateSheet(sheet(name));
    EXPECT_TRUE(form->visible()) << automation::Narrow(name);
    EXPECT_EQ(visibleSheets().size(), 7u);
  }
}

// x6d28wnrxumpdp shows one message box, answered by the queued IDOK; the activation it makes
// reaches SheetActivated, so the handler has already run when it returns.
TEST_F(SheetActivation, TheLibrarysOwnActivationRunsTheHandlerBeforeItGoesOn) {
  addSheet(u"Out_Sheet1");
  Ref<excel::UserForm> form = newProjectInfoForm();
  form->show();
  Variant name = TextArgument(u"Out_Sheet1");
  Variant prompt = TextArgument(u"See the output");
  Variant style = LongArgument(65);
  answer({IDOK});
  x6d28wnrxumpdp(name.address(), prompt.address(), style.address());
  EXPECT_EQ(activations, Names{u"Out_Sheet1"});
  EXPECT_FALSE(form->visible());  // hidden by the handler, inside the Activate
  EXPECT_EQ(sheet(u"Out_Sheet1").selection().top, 2);

  // Going home through the same message shows the form again over the home sheet.
  Variant home = TextArgument(u"Torvane");
  answer({IDOK});
  // The same call with the home sheet shows the form again and leaves Torvane the only visible
  // sheet.
  x6d28wnrxumpdp(home.address(), prompt.address(), style.address());
  EXPECT_TRUE(form->visible());
  EXPECT_EQ(visibleSheets(), Names{u"Torvane"});
  EXPECT_EQ(sheet(u"Torvane").selection().top, 2);
}

}  // namespace
}  // namespace services_test
