// Forms and controls: members by name, the Controls collections, the life
// cycle events, check-box clicks raised by code, focus, combo boxes.
#include <gmock/gmock.h>

#include "support/host_calls.h"

namespace excel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records each event as its kind and the name of the form or control, in order. QueryClose hands
// cancelClose back to the form, and when reenter is set each control event writes the raised
// control's checked state into reenter's Enabled, calling into the object model from inside the
// event.
struct RecordingSink : EventSink {
  std::vector<std::string> events;
  bool cancelClose = false;
  IDispatch* reenter = nullptr;  // a control whose Enabled the Click handler reads
  void FormInitialize(UserForm& form) override { note("Initialize", form.name()); }
  // The close mode is part of the recorded text, so the two unload calls can be told apart.
  bool FormQueryClose(UserForm& form, int closeMode) override {
    note("QueryClose " + std::to_string(closeMode), form.name());
    return cancelClose;
  }
  void FormTerminate(UserForm& form) override { note("Terminate", form.name()); }
  void ControlEvent(Control& control, std::u16string_view event) override {
    note(automation::Narrow(event), control.name());
    if (reenter != nullptr) Put(reenter, u"Enabled", Boolean(control.checked()));
  }
  void note(const std::string& what, std::u16string_view name) {
    events.push_back(what + " " + automation::Narrow(name));
  }
};

struct FormsTest : HostFixture {
  // The sink is set first, so each event the form raises is recorded. Controls are added in this
  // order, with txtRevNum1 inside the frame and cmbStrTyp on a page of the multi-page, and the
  // enumeration test depends on that order.
  FormsTest() {
    application->setEventSink(&events);
    form = book->createForm(u"fmProInf");
    form->addControl(ControlType::TextBox, u"txtCliNam");
    form->addControl(ControlType::CheckBox, u"chkYesNo1");
    frame = form->addControl(ControlType::Frame, u"fraRev").get();
    form->addControl(ControlType::TextBox, u"txtRevNum1", {}, frame);
    pages = form->addControl(ControlType::MultiPage, u"mpgMain").get();
    Control* page = pages->addControl(ControlType::Page, u"pagOne").get();
    page->addControl(ControlType::ComboBox, u"cmbStrTyp");
    form->addControl(ControlType::Label, u"lblNote");
  }
  RecordingSink events;
  Ref<UserForm> form;
  Control* frame = nullptr;
  Control* pages = nullptr;
};

TEST_F(FormsTest, ControlsListsEveryControlButPagesAndFindsThemByName) {
  std::vector<std::u16string> types;
  for (const Held& control : Enumerate(Object(Get(form.get(), u"Controls"))))
    types.emplace_back(control.get()->TypeName());
  // The form's Controls walks nested controls too, in the order they were added, but leaves out
  // the page itself.
  EXPECT_THAT(types, ElementsAre(u"TextBox", u"CheckBox", u"Frame", u"TextBox", u"MultiPage",
                                 u"ComboBox", u"Label"));
  EXPECT_EQ(Get(Object(Get(form.get(), u"Controls")), u"Count").get().lVal, 7);
  // Lookup by name ignores case, and each control is also a member of the form under its own name.
  EXPECT_EQ(Object(Get(form.get(), u"Controls", {Text(u"txtrevnum1")})),
            form->control(u"txtRevNum1"));
  EXPECT_EQ(Object(Get(form.get(), u"txtRevNum1")), form->control(u"txtRevNum1"));
  // A frame lists what it holds; a multi-page its pages; a page its controls.
  EXPECT_EQ(Enumerate(Object(Get(frame, u"Controls"))).size(), 1u);
  Held page = Enumerate(Object(Get(pages, u"Controls"))).at(0);
  EXPECT_EQ(std::u16string(page.get()->TypeName()), u"Page");
  EXPECT_EQ(TextOf(Get(Object(Get(page, u"Controls", {Text(u"cmbStrTyp")})), u"Name")),
            u"cmbStrTyp");
  // An unknown name fails through Controls, and as a member it fails with 438.
  EXPECT_EQ(Try(form.get(), u"Controls", InvokeKind::PropertyGet, {Text(u"txtNone")}).failed(),
            true);
  EXPECT_EQ(Try(form.get(), u"txtNone", InvokeKind::PropertyGet, {}).number, 438);
  // The parent of a control is the form or the container that holds it.
  EXPECT_EQ(Object(Get(form->control(u"txtRevNum1"), u"Parent")), frame);
  EXPECT_EQ(Object(Get(form->control(u"txtCliNam"), u"Parent")), form.get());
  // The form's type name is its own name.
  EXPECT_EQ(std::u16string(form->TypeName()), u"fmProInf");
}

TEST_F(FormsTest, LoadRaisesInitializeAndUnloadAsksQueryCloseThenTerminates) {
  // Show with 0 loads the form, raising Initialize, makes it visible and adds it to the collection
  // of loaded forms.
  Ref<FormCollection> loaded = book->formCollection();
  EXPECT_EQ(Get(loaded.get(), u"Count").get().lVal, 0);
  Get(form.get(), u"Show", {Variant::FromLong(0)});
  EXPECT_TRUE(form->visible());
  EXPECT_EQ(Get(loaded.get(), u"Count").get().lVal, 1);
  EXPECT_EQ(Enumerate(loaded.get()).at(0), form.get());

  // With cancelClose set, QueryClose cancels: unload returns false and the form stays loaded with
  // no Terminate. Once it is cleared, unload goes through, Terminate follows and the form leaves
  // the collection.
  events.cancelClose = true;
  EXPECT_FALSE(form->unload(0));
  EXPECT_TRUE(form->loaded());
  events.cancelClose = false;
  EXPECT_TRUE(form->unload(1));
  EXPECT_FALSE(form->loaded());
  EXPECT_FALSE(form->visible());
  EXPECT_EQ(Get(loaded.get(), u"Count").get().lVal, 0);
  EXPECT_THAT(events.events, ElementsAre("Initialize fmProInf", "QueryClose 0 fmProInf",
                                         "QueryClose 1 fmProInf", "Terminate fmProInf"));
}

TEST_F(FormsTest, ACheckBoxRaisesClickWhenCodeChangesItsValueAndTheHandlerMayReenter) {
  // Three assignments raise two Clicks: True changes the value, -1 equals True so nothing changes,
  // and Empty reads as False and changes it back. The last Click's handler disables txtRevNum1
  // because the box is then unchecked.
  events.reenter = form->control(u"txtRevNum1");
  IDispatch* box = form->control(u"chkYesNo1");
  Put(box, u"Value", Boolean(true));
  Put(box, u"Value", Integer(-1));  // unchanged: no event
  Put(box, u"Value", Variant());    // empty reads as False
  EXPECT_THAT(events.events, ElementsAre("Click chkYesNo1", "Click chkYesNo1"));
  EXPECT_FALSE(form->control(u"txtRevNum1")->enabled());
  EXPECT_EQ(Get(box, u"Value").type(), VT_BOOL);
  // click() from code turns the now unchecked box to checked.
  form->control(u"chkYesNo1")->click();
  EXPECT_TRUE(form->control(u"chkYesNo1")->checked());
}

TEST_F(FormsTest, TextBoxesHoldTextsWhateverTheyAreGiven) {
  IDispatch* box = form->control(u"txtCliNam");
  // An Integer is kept as its text, and clearing Text clears Value as well.
  Put(box, u"Value", Integer(1031));
  EXPECT_EQ(Get(box, u"Text").type(), VT_BSTR);
  EXPECT_EQ(TextOf(Get(box, u"Text")), u"1031");
  Put(box, u"Text", Text(u""));
  EXPECT_EQ(TextOf(Get(box, u"Value")), u"");
  EXPECT_EQ(Try(box, u"Caption", InvokeKind::PropertyGet, {}).number, 438);
  // Caption is not a text box member, but on a label the default member gives the caption, which
  // starts as the control's name.
  EXPECT_EQ(TextOf(Get(form->control(u"lblNote"), u"")),
            u"lblNote");  // a label's default is Caption
}

TEST_F(FormsTest, ComboBoxesKeepAListAndATextOfTheirOwn) {
  IDispatch* combo = form->control(u"cmbStrTyp");
  for (const char16_t* item : {u"*", u"!", u";"}) Get(combo, u"AddItem", {Text(item)});
  EXPECT_EQ(Get(combo, u"ListCount").get().lVal, 3);
  // ListIndex counts from zero, so index 1 selects the second item.
  Put(combo, u"ListIndex", Variant::FromLong(1));
  EXPECT_EQ(TextOf(Get(combo, u"Text")), u"!");
  // An empty Value deselects (-1) without touching the list.
  Put(combo, u"Value", Text(u""));
  EXPECT_EQ(Get(combo, u"ListIndex").get().lVal, -1);
  EXPECT_EQ(Get(combo, u"ListCount").get().lVal, 3);
  Get(combo, u"Clear");
  EXPECT_EQ(Get(combo, u"ListCount").get().lVal, 0);
  // After Clear the list is empty, so index 0 is out of range and fails with 380.
  EXPECT_EQ(Try(combo, u"ListIndex", InvokeKind::PropertyPut, {Variant::FromLong(0)}).number, 380);
}

TEST_F(FormsTest, FocusNeedsAShownFormAndAnEnabledVisibleControl) {
  IDispatch* box = form->control(u"txtCliNam");
  // SetFocus fails with 2110 before the form is shown, on a label, and on a disabled control.
  EXPECT_EQ(Try(box, u"SetFocus", InvokeKind::Method, {}).number, 2110);
  form->show();
  Get(box, u"SetFocus");
  EXPECT_TRUE(form->control(u"txtCliNam")->hasFocus());
  EXPECT_EQ(Try(form->control(u"lblNote"), u"SetFocus", InvokeKind::Method, {}).number, 2110);
  Put(form->control(u"chkYesNo1"), u"Enabled", Boolean(false));
  EXPECT_EQ(Try(form->control(u"chkYesNo1"), u"SetFocus", InvokeKind::Method, {}).number, 2110);
}

TEST_F(FormsTest, FormGeometryAndScrollSettingsReadBackAsAssigned) {
  // ScrollBars 4 is refused with 380. No event is recorded, so setting these properties raises no
  // Initialize.
  Put(form.get(), u"ScrollBars", Variant::FromLong(3));
  Put(form.get(), u"ScrollHeight", Double(440));
  Put(form.get(), u"StartUpPosition", Integer(0));
  Put(form.get(), u"Left", Double(420));
  EXPECT_EQ(Get(form.get(), u"ScrollBars").get().lVal, 3);
  EXPECT_EQ(Get(form.get(), u"ScrollHeight").get().dblVal, 440);
  EXPECT_EQ(Get(form.get(), u"Left").get().dblVal, 420);
  EXPECT_EQ(Try(form.get(), u"ScrollBars", InvokeKind::PropertyPut, {Variant::FromLong(4)}).number,
            380);
  EXPECT_THAT(events.events, IsEmpty());
}

TEST_F(FormsTest, SheetControlsAreMembersOfTheirSheet) {
  Worksheet* loadCases = book->sheet(u"Load Cases");
  // Controls added to a worksheet are members of the sheet object: setting the check box's Value
  // raises Click, Activate makes the button the sheet's active control, and each control's Parent
  // is the sheet.
  loadCases->addControl(ControlType::CheckBox, u"chkPdf");
  loadCases->addControl(ControlType::CommandButton, u"cmdCal");
  Held sheet = Object(Get(app(), u"Worksheets", {Text(u"Load Cases")}));
  Put(Object(Get(sheet, u"chkPdf")), u"Value", Boolean(true));
  EXPECT_TRUE(loadCases->control(u"chkPdf")->checked());
  EXPECT_THAT(events.events, ElementsAre("Click chkPdf"));
  Get(Object(Get(sheet, u"cmdCal")), u"Activate");
  EXPECT_EQ(loadCases->activeControl(), loadCases->control(u"cmdCal"));
  EXPECT_EQ(Object(Get(Object(Get(sheet, u"chkPdf")), u"Parent")), sheet);
  EXPECT_EQ(Try(sheet, u"chkNone", InvokeKind::PropertyGet, {}).number, 438);
}

}  // namespace
}  // namespace excel::testing
