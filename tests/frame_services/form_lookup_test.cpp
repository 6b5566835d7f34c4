// Questions about the loaded forms, showing a form by name, and loading and
// opening the project-information form.
#include "frame/program_state.h"
#include "services/services_state.h"
#include "services_workbook.h"

namespace services_test {
namespace {

using Names = std::vector<std::u16string>;
using Forms = ServicesWorkbook;

// The Boolean in a function entry's VARIANT: -1, 0, or 2015 for #VALUE!.
int BooleanOf(VARIANT result) {
  // Adopting hands the VARIANT's cleanup to owned. The error case is tested first because a
  // VT_ERROR carries its number in scode, not in boolVal.
  const Variant owned = Variant::Adopt(result);
  if (owned.type() == VT_ERROR) return owned.get().scode;
  EXPECT_EQ(owned.type(), VT_BOOL);
  return owned.get().boolVal;
}

// The three questions are whether any form is loaded, whether any is visible, and whether fmProInf
// is loaded. The second entry returns a plain integer, not a VARIANT.
struct Answers {
  int anyLoaded;
  int anyVisible;
  int projectInfoLoaded;
};

// Each call asks all three questions again, so every expectation reads the state at that moment.
Answers Ask() {
  return {BooleanOf(a7h2a35cq()), f8faex0h(), BooleanOf(z4hvh0qd2t())};
}

// A form that is not loaded still comes back as a VT_DISPATCH, with a null pointer. The returned
// pointer is used only as an address to compare, since found releases its reference on return
// while the tests' Refs keep the forms alive.
IDispatch* FindLoadedForm(std::u16string_view name) {
  Variant argument = TextArgument(name);
  const Variant found = Variant::Adopt(f1gpsbi5kz(argument.address()));
  EXPECT_EQ(found.type(), VT_DISPATCH);
  return found.type() == VT_DISPATCH ? found.get().pdispVal : nullptr;
}

void ShowFormByName(std::u16string_view name) {
  Variant argument = TextArgument(name);
  l0wv0ngadpmon(argument.address());
}

// The answers are walked from an empty book. Loading another form makes anyLoaded true but not
// projectInfoLoaded. Loading fmProInf makes projectInfoLoaded true, while anyVisible stays false
// until a form is shown.
TEST_F(Forms, LookupsFollowWhatIsLoadedAndVisible) {
  EXPECT_EQ(Ask().anyLoaded, 0);
  EXPECT_EQ(Ask().anyVisible, 0);
  EXPECT_EQ(Ask().projectInfoLoaded, 0);
  EXPECT_EQ(FindLoadedForm(u"fmProInf"), nullptr);

  Ref<excel::UserForm> other = loadOtherForm(u"fmOther");
  EXPECT_EQ(Ask().anyLoaded, -1);
  EXPECT_EQ(Ask().projectInfoLoaded, 0);

  Ref<excel::UserForm> form = newProjectInfoForm();
  EXPECT_EQ(Ask().anyVisible, 0);
  EXPECT_EQ(Ask().projectInfoLoaded, -1);
  form->show();
  EXPECT_EQ(Ask().anyVisible, -1);

  EXPECT_EQ(FindLoadedForm(u"fmProInf"), form.get());
  EXPECT_EQ(FindLoadedForm(u"fmOther"), other.get());
  EXPECT_EQ(FindLoadedForm(u"fmproinf"), nullptr);  // names compare exactly
}

// After z2go2evoq(1, nullptr) there is no form collection to read. The any-loaded question then
// gives the #VALUE! error 2015, and the any-visible question falls back to 0, even though a form
// is shown.
TEST_F(Forms, LookupsWithoutAFormCollectionGiveTheErrorValueOrFalse) {
  newProjectInfoForm()->show();
  z2go2evoq(1, nullptr);
  EXPECT_EQ(BooleanOf(a7h2a35cq()), 2015);
  EXPECT_EQ(f8faex0h(), 0);
}

// Showing by name hides every other loaded form and leaves only the home sheet Torvane visible,
// whatever sheets were showing before.
TEST_F(Forms, ShowFormByNameShowsThatFormOverTheHomeSheetAlone) {
  Ref<excel::UserForm> other = loadOtherForm(u"fmOther");
  Ref<excel::UserForm> form = newProjectInfoForm();
  other->show();
  showOnly({u"Load Cases", u"Master"});
  ShowFormByName(u"fmProInf");
  EXPECT_TRUE(form->visible());
  EXPECT_FALSE(other->visible());
  EXPECT_EQ(visibleSheets(), Names{u"Torvane"});

  // A name that no loaded form has: every form hidden, none shown.
  ShowFormByName(u"fmMissing");
  EXPECT_FALSE(form->visible());
  EXPECT_FALSE(other->visible());
  EXPECT_EQ(visibleSheets(), Names{u"Torvane"});
}

// The entry takes a pointer to the object reference, the way a by-reference object argument
// arrives.
TEST_F(Forms, ShowFormModelessShowsTheFormOfTheReference) {
  Ref<excel::UserForm> other = loadOtherForm(u"fmOther");
  IDispatch* reference = other.get();
  v8wl4z6g7qexm8(&reference);
  EXPECT_TRUE(other->visible());
}

// The second call finds the default instance already set and makes nothing. The one form made
// stays hidden, becomes the default instance, and leaves the visible sheets as they were.
TEST_F(Forms, LoadProjectInfoFormMakesTheDefaultInstanceOnceAndShowsNothing) {
  showOnly({u"Load Cases"});
  n7m7oria8j();
  n7m7oria8j();
  EXPECT_EQ(formsMadeByFactory(), 1);
  ASSERT_EQ(book->loadedForms().size(), 1u);
  EXPECT_FALSE(book->loadedForms()[0]->visible());
  EXPECT_EQ(visibleSheets(), Names{u"Load Cases"});
  ASSERT_NE(torvane::frame::ProjectInfoFormInstance(), nullptr);
  EXPECT_EQ(torvane::frame::ProjectInfoFormInstance()->form, book->loadedForms()[0].get());
}

TEST_F(Forms, OpenProjectInfoFormShowsItOverTheHomeSheet) {
  Ref<excel::UserForm> form = newProjectInfoForm();
  showOnly({u"Load Cases"});
  o0wpfo8sub();
  EXPECT_TRUE(form->visible());
  EXPECT_EQ(visibleSheets(), Names{u"Torvane"});
}

// While any form is visible, the entry makes nothing. Once none is visible, it makes and shows a
// new fmProInf, which lands after fmOther in forms, and it leaves the sheets alone.
TEST_F(Forms, OpenProjectInfoFormModelessCreatesItUnlessAFormIsVisible) {
  showOnly({u"Load Cases"});
  Ref<excel::UserForm> other = loadOtherForm(u"fmOther");
  other->show();
  n7nfvylul1seg(nullptr);
  EXPECT_EQ(formsMadeByFactory(), 0);

  other->hide();
  n7nfvylul1seg(nullptr);
  EXPECT_EQ(formsMadeByFactory(), 1);
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_TRUE(forms.back()->visible());
  EXPECT_EQ(visibleSheets(), Names{u"Load Cases"});  // the sheets are not touched
}

// Three states are checked in order: fmProInf not loaded, another form visible, and no form
// visible. Only the last one shows fmProInf over the home sheet. The loop variable tells which
// walk stopped where.
TEST_F(Forms, ShowProjectInfoFormIfNoneVisible) {
  // The walks' loop variable: Nothing after a walk that ran to its end, the
  // form a walk stopped at otherwise.
  const auto loopForm = [] { return torvane::frame::FormLoopObject().get(); };
  Ref<excel::UserForm> other = loadOtherForm(u"fmOther");
  g5vc6lyp2c();  // fmProInf is not loaded: nothing happens
  // Six is the count of visible sheets the test starts with, so an unchanged count means no sheet
  // was hidden or shown.
  EXPECT_EQ(visibleSheets().size(), 6u);
  EXPECT_EQ(loopForm(), nullptr);

  Ref<excel::UserForm> form = newProjectInfoForm();
  other->show();
  g5vc6lyp2c();  // another form is visible: nothing happens
  EXPECT_FALSE(form->visible());
  EXPECT_EQ(visibleSheets().size(), 6u);
  EXPECT_EQ(loopForm(), static_cast<IDispatch*>(other.get()));

  other->hide();
  g5vc6lyp2c();
  EXPECT_TRUE(form->visible());
  EXPECT_EQ(visibleSheets(), Names{u"Torvane"});
  EXPECT_EQ(loopForm(), static_cast<IDispatch*>(form.get()));
}

// The home sheet is shown only when no form at all is loaded; a hidden but loaded form still
// counts and blocks it.
TEST_F(Forms, ShowHomeIfNoFormLoaded) {
  Ref<excel::UserForm> other = loadOtherForm(u"fmOther");
  f5velyfy76w3(nullptr);  // a hidden form is loaded: nothing happens
  EXPECT_EQ(visibleSheets().size(), 6u);

  other->unload();
  f5velyfy76w3(nullptr);
  EXPECT_EQ(visibleSheets(), Names{u"Torvane"});
  EXPECT_TRUE(book->loadedForms().empty());
}

}  // namespace
}  // namespace services_test
