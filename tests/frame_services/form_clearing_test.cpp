// Clearing the controls of forms: one form with everything nested in it, the
// inputs of every loaded form, every combo box list.
#include "services/services_state.h"
#include "services_workbook.h"

namespace services_test {
namespace {

using excel::ControlType;

class FormClearing : public ServicesWorkbook {
 protected:
  // A form with a control of every kind, some inside a frame and on a page.
  Ref<excel::UserForm> filledForm(std::u16string className) {
    // Controls are placed at the top level, inside a frame and on a page, so every nesting level
    // is covered.
    Ref<excel::UserForm> form = loadOtherForm(std::move(className));
    excel::Control* frame = form->addControl(ControlType::Frame, u"fraRev").get();
    excel::Control* pages = form->addControl(ControlType::MultiPage, u"mpgInfo").get();
    excel::Control* page = pages->addControl(ControlType::Page, u"pgFirst").get();
    fill(form->addControl(ControlType::TextBox, u"txtTop").get());
    fill(form->addControl(ControlType::ComboBox, u"cmbTop").get());
    fill(form->addControl(ControlType::CheckBox, u"chkTop").get());
    form->addControl(ControlType::Label, u"lblTop")->setCaption(u"Label");
    fill(form->addControl(ControlType::TextBox, u"txtInFrame", {}, frame).get());
    fill(form->addControl(ControlType::CheckBox, u"chkInFrame", {}, frame).get());
    fill(form->addControl(ControlType::TextBox, u"txtOnPage", {}, page).get());
    fill(form->addControl(ControlType::ComboBox, u"cmbOnPage", {}, page).get());
    return form;
  }
  static void fill(excel::Control* control) {
    // Check boxes are only ticked. Combo boxes get two list items before their text is set, so a
    // later check can tell list clearing apart from text clearing.
    if (control->type() == ControlType::CheckBox) {
      control->setChecked(true);
      return;
    }
    if (control->type() == ControlType::ComboBox) {
      control->addItem(u"first");
      control->addItem(u"second");
    }
    control->setText(u"typed");
  }
  static std::u16string textOf(const excel::UserForm& form, std::u16string_view name) {
    return form.control(name)->text();
  }
};

TEST_F(FormClearing, ClearFormControlsEmptiesTextsInsideFramesAndPages) {
  Ref<excel::UserForm> form = filledForm(u"fmOne");
  IDispatch* reference = form.get();
  // The entry takes a pointer to the form's IDispatch pointer.
  r5y5c6gxg(&reference);
  for (const auto* name : {u"txtTop", u"cmbTop", u"txtInFrame", u"txtOnPage", u"cmbOnPage"})
    EXPECT_EQ(textOf(*form, name), u"") << automation::Narrow(name);
  // Clearing a form keeps the combo lists, the ticks and the label caption.
  EXPECT_EQ(form->control(u"cmbTop")->listItems().size(), 2u);
  EXPECT_TRUE(form->control(u"chkTop")->checked());
  EXPECT_TRUE(form->control(u"chkInFrame")->checked());
  EXPECT_EQ(form->control(u"lblTop")->caption(), u"Label");
}

TEST_F(FormClearing, ClearingAMultiPageReachesTheControlsOnItsPages) {
  Ref<excel::UserForm> form = filledForm(u"fmOne");
  IDispatch* pages = form->control(u"mpgInfo");
  r8tbcor5g5tq0(&pages);
  EXPECT_EQ(textOf(*form, u"txtOnPage"), u"");
  EXPECT_EQ(textOf(*form, u"cmbOnPage"), u"");
  EXPECT_EQ(textOf(*form, u"txtTop"), u"typed");
  EXPECT_EQ(textOf(*form, u"txtInFrame"), u"typed");
}

TEST_F(FormClearing, AFailureEndsTheClearingWhereItHappened) {
  Ref<excel::UserForm> form = filledForm(u"fmOne");
  // Setting Text on txtTop fails with 1004, so clearing stops there.
  app->recorder().failMember(u"TextBox", u"txtTop", u"Text", 1004, u"refused");
  IDispatch* reference = form.get();
  r5y5c6gxg(&reference);
  // The frame's contents were cleared before txtTop; cmbTop, which comes after it, keeps its text.
  EXPECT_EQ(textOf(*form, u"txtInFrame"), u"");  // inside the frame, which came first
  EXPECT_EQ(textOf(*form, u"cmbTop"), u"typed");
}

TEST_F(FormClearing, ClearAllFormInputsEmptiesAndUnticksOnEveryLoadedForm) {
  Ref<excel::UserForm> first = filledForm(u"fmOne");
  Ref<excel::UserForm> second = filledForm(u"fmTwo");
  q1i815r7b();
  for (const auto& form : {first, second}) {
    for (const auto* name : {u"txtTop", u"cmbTop", u"txtInFrame", u"txtOnPage", u"cmbOnPage"})
      EXPECT_EQ(textOf(*form, name), u"") << automation::Narrow(name);
    EXPECT_FALSE(form->control(u"chkTop")->checked());
    EXPECT_FALSE(form->control(u"chkInFrame")->checked());
    EXPECT_EQ(form->control(u"cmbOnPage")->listItems().size(), 2u);
    EXPECT_EQ(form->control(u"lblTop")->caption(), u"Label");
  }
  // The walk ran to its end: its loop variable holds no form.
  EXPECT_EQ(torvane::frame::FormLoopObject().get(), nullptr);
}

TEST_F(FormClearing, ClearAllFormComboListsEmptiesOnlyTheLists) {
  Ref<excel::UserForm> form = filledForm(u"fmOne");
  x8otg7dxb7pjy();
  EXPECT_TRUE(form->control(u"cmbTop")->listItems().empty());
  EXPECT_TRUE(form->control(u"cmbOnPage")->listItems().empty());
  EXPECT_EQ(textOf(*form, u"txtTop"), u"typed");
  EXPECT_TRUE(form->control(u"chkTop")->checked());
}

TEST_F(FormClearing, WithNoFormLoadedNothingIsTouched) {
  q1i815r7b();
  x8otg7dxb7pjy();
  // With no form loaded, no Value or Clear call reaches the host.
  EXPECT_TRUE(app->recorder().callsOf(u"Value").empty());
  EXPECT_TRUE(app->recorder().callsOf(u"Clear").empty());
}

}  // namespace
}  // namespace services_test
