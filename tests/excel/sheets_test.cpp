// Sheets of a workbook: order after Copy After, visibility with the host's
// refusals, deletes, activation and its events, group selection.
#include <gmock/gmock.h>

#include "support/host_calls.h"

namespace excel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using SheetsTest = HostFixture;

// Returns Application.Worksheets(name) as a held object.
Held Worksheets(IDispatch* app, std::u16string_view name) {
  return Object(Get(app, u"Worksheets", {Text(name)}));
}

// Each pass copies Master after Load Cases, which puts the copy at index 3 (Torvane is 1, Load
// Cases is 2). The copy reads "Master (2)" until it is renamed. Pass k=2 yields Torvane, Load
// Cases, Out_Sheet2, Master, FormData. Pass k=1 then inserts Out_Sheet1 ahead of Out_Sheet2.
TEST_F(SheetsTest, CopiesAfterASheetGetProvisionalNamesAndLandDirectlyAfterIt) {
  Held loadCases = Worksheets(app(), u"Load Cases");
  for (int k = 2; k >= 1; --k) {
    const Outcome copy = Try(Worksheets(app(), u"Master"), u"Copy", InvokeKind::Method, {},
                             {{u"After", ObjectArgument(loadCases)}});
    ASSERT_FALSE(copy.failed()) << automation::Narrow(copy.description);
    EXPECT_EQ(TextOf(Get(Object(Get(app(), u"Sheets", {Integer(3)})), u"Name")), u"Master (2)");
    Put(Object(Get(app(), u"Sheets", {Integer(3)})), u"Name",
        Text(u"Out_Sheet" + automation::Widen(std::to_string(k))));
  }
  EXPECT_THAT(sheetNames(), ElementsAre(u"Torvane", u"Load Cases", u"Out_Sheet1", u"Out_Sheet2",
                                        u"Master", u"FormData"));
  // A visible copy becomes the active sheet and carries the controls and shapes.
  EXPECT_EQ(book->activeSheet()->name(), u"Out_Sheet1");
  EXPECT_NE(book->sheet(u"Out_Sheet1")->control(u"txtSheNum"), nullptr);
  EXPECT_NE(book->sheet(u"Out_Sheet1")->shape(u"picLogo"), nullptr);
}

// The copy takes the source's value, bold format and landscape orientation. Changing the copy's
// cell and its txtSheNum control then leaves Master's unchanged.
TEST_F(SheetsTest, CopyKeepsCellsFormatsAndLayoutApartFromTheSource) {
  master->setValue(2, 15, Text(u"LOAD COMBINATIONS").get());
  master->cells().setBold({2, 15, 2, 15}, true);
  master->pageLayout.orientation = kLandscape;
  Worksheet& copy = book->copySheet(*master, nullptr, master);
  EXPECT_EQ(copy.name(), u"Master (2)");
  EXPECT_EQ(automation::TextOf(copy.value(2, 15).get()), u"LOAD COMBINATIONS");
  EXPECT_TRUE(copy.cells().find(2, 15)->bold);
  EXPECT_EQ(copy.pageLayout.orientation, kLandscape);
  copy.setValue(2, 15, Text(u"changed").get());
  copy.control(u"txtSheNum")->setText(u"1");
  EXPECT_EQ(automation::TextOf(master->value(2, 15).get()), u"LOAD COMBINATIONS");
  EXPECT_EQ(master->control(u"txtSheNum")->text(), u"");
}

TEST_F(SheetsTest, HidingTheLastVisibleSheetIsRefused) {
  for (const char16_t* name : {u"Load Cases", u"Master", u"FormData"})
    Put(Worksheets(app(), name), u"Visible", Boolean(false));
  const Outcome refused =
      Try(Worksheets(app(), u"Torvane"), u"Visible", InvokeKind::PropertyPut, {Integer(0)});
  EXPECT_EQ(refused.number, 1004);
  EXPECT_THAT(automation::Narrow(refused.description), HasSubstr("last visible"));
  EXPECT_EQ(book->sheet(u"Torvane")->visibility(), SheetVisibility::Visible);
  // Very hidden counts as hidden; Visible reads back as the host's numbers.
  Put(Worksheets(app(), u"Load Cases"), u"Visible", Integer(2));
  EXPECT_EQ(Get(Worksheets(app(), u"Load Cases"), u"Visible").get().lVal, 2);
  EXPECT_EQ(Get(Worksheets(app(), u"Torvane"), u"Visible").get().lVal, -1);
  EXPECT_EQ(Get(Worksheets(app(), u"Master"), u"Visible").get().lVal, 0);
}

TEST_F(SheetsTest, DeletesAreRefusedForTheLastVisibleSheetOrByTheUser) {
  for (const char16_t* name : {u"Load Cases", u"Master", u"FormData"})
    book->setVisibility(*book->sheet(name), SheetVisibility::Hidden);
  // With Torvane the only visible sheet, deleting it fails with 1004.
  const Outcome last = Try(Worksheets(app(), u"Torvane"), u"Delete", InvokeKind::Method, {});
  EXPECT_EQ(last.number, 1004);

  // With alerts on the user is asked; declining keeps the sheet.
  user.answerPrompt(u"permanently delete", IDCANCEL).answerPrompt(u"permanently delete", IDOK);
  EXPECT_EQ(Get(Worksheets(app(), u"Master"), u"Delete").get().boolVal, VARIANT_FALSE);
  EXPECT_NE(book->sheet(u"Master"), nullptr);
  EXPECT_EQ(Get(Worksheets(app(), u"Master"), u"Delete").get().boolVal, VARIANT_TRUE);
  EXPECT_EQ(book->sheet(u"Master"), nullptr);
  // With alerts off nobody is asked.
  Put(app(), u"DisplayAlerts", Boolean(false));
  // With alerts off, FormData goes without a prompt, so no problem is logged. Load Cases stays
  // even though it is hidden.
  Get(Worksheets(app(), u"FormData"), u"Delete");
  EXPECT_THAT(sheetNames(), ElementsAre(u"Torvane", u"Load Cases"));
  EXPECT_THAT(user.problems(), IsEmpty());
}

TEST_F(SheetsTest, ADeletedSheetNoLongerAnswersAndAMissingSheetIsSubscriptOutOfRange) {
  // The reference keeps the deleted sheet's object alive. Calls on it then fail with 440.
  Ref<> held(book->sheet(u"Master"));
  application->flags().displayAlerts = false;
  Get(held.get(), u"Delete");
  EXPECT_EQ(Try(held.get(), u"Name", InvokeKind::PropertyGet, {}).number, 440);
  const Outcome missing = Try(app(), u"Worksheets", InvokeKind::PropertyGet, {Text(u"Master")});
  EXPECT_EQ(missing.number, 9);
  EXPECT_THAT(automation::Narrow(missing.description), HasSubstr("Master"));
  // Index 9 is past the remaining sheets, so it fails with 9 just like a missing name.
  EXPECT_EQ(Try(app(), u"Sheets", InvokeKind::PropertyGet, {Integer(9)}).number, 9);
}

// A sink that re-enters the object model while the host raises the event.
struct ReenteringSink : EventSink {
  // The test sets this before installing the sink, and the handler calls back into the host
  // through it.
  IDispatch* application = nullptr;
  std::vector<std::u16string> activated;
  // Records every activation in arrival order. It re-enters only for Torvane, putting Visible
  // False on each other sheet in tab order.
  void SheetActivated(Worksheet& sheet) override {
    activated.push_back(sheet.name());
    // What the sheet-activation handler does for the home sheet: hide the others.
    if (sheet.name() != u"Torvane") return;
    Held sheets = Object(Get(application, u"Sheets"));
    for (const Held& other : Enumerate(sheets)) {
      if (TextOf(Get(other, u"Name")) != u"Torvane") Put(other, u"Visible", Boolean(false));
    }
  }
};

TEST_F(SheetsTest, ActivationRaisesTheEventDuringTheCallAndTheHandlerMayReenter) {
  ReenteringSink reentering;
  reentering.application = app();
  application->setEventSink(&reentering);
  application->recorder().clear();

  Get(Worksheets(app(), u"Torvane"), u"Activate");  // already active: no event
  // This is the first event: Load Cases was not active.
  Get(Worksheets(app(), u"Load Cases"), u"Activate");
  EXPECT_EQ(TextOf(Get(Object(Get(app(), u"ActiveSheet")), u"Name")), u"Load Cases");
  // Hiding the active sheet activates the nearest visible one, Master, then
  // activating Torvane makes the handler hide every other sheet, nested.
  Put(Worksheets(app(), u"Load Cases"), u"Visible", Boolean(false));
  // This fires the handler, which hides Load Cases, Master and FormData from inside this Activate
  // call.
  Get(Worksheets(app(), u"Torvane"), u"Activate");
  EXPECT_THAT(reentering.activated, ElementsAre(u"Load Cases", u"Master", u"Torvane"));
  for (const char16_t* name : {u"Load Cases", u"Master", u"FormData"})
    EXPECT_FALSE(book->sheet(name)->visible()) << automation::Narrow(name);

  // The nested calls are recorded inside the outer one, in order.
  const auto calls = application->recorder().describedCalls();
  // The search runs from the end for the last Torvane Activate. On a reverse iterator, prev steps
  // toward later calls, so the outer call is recorded before its nested Sheets get. The final put,
  // on FormData, matches the last sheet in tab order.
  const auto activate =
      std::find(calls.rbegin(), calls.rend(), "Worksheet \"Torvane\".Activate get ()");
  ASSERT_NE(activate, calls.rend());
  EXPECT_EQ(*std::prev(activate), "Application.Sheets get ()");
  EXPECT_EQ(calls.back(), "Worksheet \"FormData\".Visible put (BOOL False)");
}

TEST_F(SheetsTest, EventsStayQuietWhileEnableEventsIsFalse) {
  ReenteringSink counting;
  counting.application = app();
  application->setEventSink(&counting);
  // Activate still changes the active sheet, but the sink receives nothing.
  Put(app(), u"EnableEvents", Boolean(false));
  Get(Worksheets(app(), u"Master"), u"Activate");
  EXPECT_EQ(book->activeSheet()->name(), u"Master");
  EXPECT_THAT(counting.activated, IsEmpty());
}

TEST_F(SheetsTest, HiddenSheetsCannotBeActivatedOrSelected) {
  book->setVisibility(*master, SheetVisibility::Hidden);
  // A hidden sheet can't be activated or selected on its own, and a group containing it can't be
  // selected either.
  EXPECT_EQ(Try(Worksheets(app(), u"Master"), u"Activate", InvokeKind::Method, {}).number, 1004);
  EXPECT_EQ(Try(Worksheets(app(), u"Master"), u"Select", InvokeKind::Method, {}).number, 1004);
  const Outcome group = Try(Object(Get(app(), u"Worksheets", {NameArray({u"Torvane", u"Master"})})),
                            u"Select", InvokeKind::Method, {});
  EXPECT_EQ(group.number, 1004);
}

TEST_F(SheetsTest, AnArrayOfNamesSelectsAGroupWhoseFirstSheetIsActive) {
  // Selecting the group makes the first named sheet, Master, active. selectedSheets lists the
  // group in tab order instead.
  Held group = Object(Get(app(), u"Sheets", {NameArray({u"Master", u"Load Cases"})}));
  EXPECT_EQ(Get(group, u"Count").get().lVal, 2);
  Get(group, u"Select");
  EXPECT_EQ(book->activeSheet()->name(), u"Master");
  std::vector<std::u16string> selected;
  for (Worksheet* sheet : book->selectedSheets()) selected.push_back(sheet->name());
  EXPECT_THAT(selected, ElementsAre(u"Load Cases", u"Master"));  // in tab order
  // Selecting one sheet alone ends the group.
  Get(Worksheets(app(), u"Torvane"), u"Select");
  EXPECT_EQ(book->selectedSheets().size(), 1u);
}

TEST_F(SheetsTest, ForEachListsTheSheetsInTabOrderAndNamesAreCaseInsensitive) {
  std::vector<std::u16string> names;
  // The lowercase "name" still resolves, so member lookup ignores case.
  for (const Held& sheet : Enumerate(Object(Get(app(), u"Worksheets"))))
    names.push_back(TextOf(Get(sheet, u"name")));
  EXPECT_EQ(names, sheetNames());
  // A case-differing sheet name returns the same object.
  EXPECT_EQ(Worksheets(app(), u"load cases"), sheetObject(u"Load Cases"));
  EXPECT_EQ(Get(Object(Get(app(), u"Sheets")), u"Count").get().lVal, 4);
  // A name that another sheet has, or one the host does not allow, is refused.
  EXPECT_EQ(
      Try(sheetObject(u"Master"), u"Name", InvokeKind::PropertyPut, {Text(u"FORMDATA")}).number,
      1004);
  EXPECT_EQ(Try(sheetObject(u"Master"), u"Name", InvokeKind::PropertyPut, {Text(u"a/b")}).number,
            1004);
}

}  // namespace
}  // namespace excel::testing
